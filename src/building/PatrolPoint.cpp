#include "building/PatrolPoint.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

void PatrolPoint::Awake() {
  hits_.reserve(32);
  nearby_.reserve(32);
}

bool PatrolPoint::TaggedColliderNearby(const lb::PhysicsWorld& world, const lb::Vector3& from, const lb::Vector3& to) {
  // The sweep's bounds grown a little past Bullet's margins: whatever the sweep can hit has
  // broadphase bounds inside this box.
  const lb::Vector3 reach = lb::Vector3::one() * (radius + 0.05f);
  world.CollidersInBox(lb::Vector3::Min(from, to) - reach, lb::Vector3::Max(from, to) + reach, nearby_);
  for (const lb::Collider* c : nearby_) {
    if (c->gameObject().CompareTag(PlayerTag) || c->gameObject().CompareTag(ZombieTag)) return true;
  }
  return false;
}

void PatrolPoint::Update() {
  auto* world = engine().TryGet<lb::PhysicsWorld>();
  if (!world || !(radius > 0.0f)) return;
  const lb::Vector3 from = transform().position();
  const lb::Vector3 forward = transform().forward();
  // Most frames only walls and floors are near: the exact sweep runs only when the player or a
  // zombie is among the colliders whose bounds reach the swept sphere.
  if (!TaggedColliderNearby(*world, from, from + forward.normalized() * radius)) return;
  world->SphereCastAll(from, radius, forward, hits_, radius);
  for (const lb::RaycastHit& hit : hits_) {
    const lb::GameObject* other = hit.gameObject();
    if (!other) continue;
    if (other->CompareTag(PlayerTag))
      InTrigger = true;
    else if (other->CompareTag(ZombieTag))
      zombieInTrigger = true;
  }
}

void PatrolPoint::LateUpdate() { InTrigger = false; }

void PatrolPoint::Reflect(lb::ComponentTypeBuilder<PatrolPoint>& b) {
  b.Field("radius", &PatrolPoint::radius);
  b.Field("PlayerTag", &PatrolPoint::PlayerTag);
  b.Field("ZombieTag", &PatrolPoint::ZombieTag);
  b.Field("InTrigger", &PatrolPoint::InTrigger);
  b.Field("zombieInTrigger", &PatrolPoint::zombieInTrigger);
}
