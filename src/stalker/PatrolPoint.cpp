/*
 * Turns the tags met by a forward sphere sweep into two presence flags. InTrigger lives only from
 * Update to LateUpdate, so it must be read between them.
 */
#include "stalker/PatrolPoint.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

void PatrolPoint::Awake() { hits_.reserve(32); }

void PatrolPoint::Update() {
  auto* world = engine().TryGet<lb::PhysicsWorld>();
  if (!world) return;
  // The radius is also the sweep length: at 1 m the sphere's front ends 2 m ahead of the point.
  world->SphereCastAll(transform().position(), radius, transform().forward(), hits_, radius);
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
