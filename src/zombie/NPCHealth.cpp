#include "zombie/NPCHealth.h"

#include "building/SceneNames.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "zombie/NPCBodyPart.h"
#include "zombie/ZombieBehaviour.h"

void NPCHealth::Reflect(lb::ComponentTypeBuilder<NPCHealth>& b) {
  b.Field("Hips", &NPCHealth::Hips);
  b.Field("FleshTag", &NPCHealth::FleshTag);
  b.SaveField("Health", &NPCHealth::Health);
  b.Field("HtAudio", &NPCHealth::HtAudio);
  b.Field("deathClipSeconds", &NPCHealth::deathClipSeconds);
}

void NPCHealth::Awake() {
  ai = gameObject().GetComponent<ZombieBehaviour>();
  if (!Hips) return;
  std::vector<lb::Rigidbody*> bodies;
  Hips->gameObject().GetComponentsInChildren<lb::Rigidbody>(bodies, true);
  for (lb::Rigidbody* body : bodies) {
    RigidbodyCache.emplace_back(body);
    LimbCache.emplace_back(&body->transform());
  }
  std::vector<lb::Collider*> colliders;
  Hips->gameObject().GetComponentsInChildren<lb::Collider>(colliders, true);
  for (lb::Collider* collider : colliders) ColliderCache.emplace_back(collider);
}

void NPCHealth::Start() {
  Ragdoll(false);
  for (const auto& collider : ColliderCache) {
    if (!collider) continue;
    lb::GameObject& limb = collider->gameObject();
    auto* part = limb.GetComponent<NPCBodyPart>();
    if (!part) part = limb.AddComponent<NPCBodyPart>();
    part->health = this;
    limb.SetTag(FleshTag);
  }
}

void NPCHealth::Damage(int damage) {
  if (Health <= 0) return;
  Health -= damage;
  damageTaken = true;
  ++hitsTaken;
  if (auto* source = gameObject().GetComponent<lb::AudioSource>()) {
    const auto& library = engine().Get<lb::AudioLibrary>();
    if (library.Has(HtAudio)) source->PlayOneShot(library.Get(HtAudio), 1.0f);
  }
  if (ZombieBehaviour* z = ai.get(); z && Health > 0) z->Flinch();
}

void NPCHealth::Update() {
  if (ragdoll) {
    SettleRagdoll(time().deltaTime());
    return;
  }
  if (Health > 0) return;
  Health = 0;
  if (deadFor_ < 0.0f) {
    deadFor_ = 0.0f;
    if (ZombieBehaviour* z = ai.get()) {
      z->StateMachine(false);
      if (z->_Animator && z->_Animator->GetClip(z->deathClip)) z->_Animator->CrossFade(z->deathClip, 0.1f);
    }
  }
  deadFor_ += time().deltaTime();
  if (deadFor_ >= deathClipSeconds) Ragdoll(true);
}

// The limbs leave the skeleton for a flat "Ragdoll" object where they stand, so each body writes
// its own pose and no limb is carried by its parent's transform once the physics moves them.
void NPCHealth::Detach() {
  if (detached_) return;
  detached_ = true;
  if (ZombieBehaviour* z = ai.get(); z && z->_Animator) z->_Animator->Stop();
  if (auto* anim = ai ? ai->_Animator.get() : nullptr) anim->SetEnabled(false);
  lb::GameObject* root = engine().CreateGameObject(gameObject().name() + "Ragdoll");
  for (const auto& body : RigidbodyCache)
    if (body) body->transform().SetParent(&root->transform(), true);
}

void NPCHealth::Ragdoll(bool enabled) {
  if (enabled) Detach();
  ragdoll = enabled;
  if (ZombieBehaviour* z = ai.get()) z->StateMachine(!enabled);
  // Every collider of the player (his capsule, his body sensor): the limbs never push him or lean on him.
  std::vector<lb::Collider*> playerColliders;
  if (lb::GameObject* player = engine().FindWithTag(scene_tag::Player))
    player->GetComponentsInChildren<lb::Collider>(playerColliders, true);
  auto& physics = engine().Get<lb::PhysicsWorld>();
  for (std::size_t i = 0; i < ColliderCache.size(); ++i) {
    lb::Collider* collider = ColliderCache[i].get();
    if (!collider) continue;
    collider->SetIsTrigger(!enabled);
    for (lb::Collider* p : playerColliders) physics.IgnoreCollision(*collider, *p, true);
    // Limbs pass through one another: a low-poly body's overlapping limbs would otherwise push
    // at each other for ever and the heap would never come to rest.
    if (enabled)
      for (std::size_t k = i + 1; k < ColliderCache.size(); ++k)
        if (lb::Collider* other = ColliderCache[k].get()) physics.IgnoreCollision(*collider, *other, true);
  }
  for (const auto& body : RigidbodyCache) {
    if (!body) continue;
    body->isKinematic = !enabled;
    body->useGravity = enabled;
    if (auto* joint = body->gameObject().GetComponent<lb::HingeJoint>()) joint->SetEnabled(enabled);
  }
  // The killing shot throws the trunk back, so he goes down on his back rather than folding
  // straight down onto his knees.
  if (enabled && Hips)
    for (const auto& body : RigidbodyCache)
      if (body && body->transform().position().y > Hips->position().y)
        body->velocity = -transform().forward() * kFallBack * (body->transform().position().y - Hips->position().y);
}

// The heap is put to sleep once every limb has been at rest for kRestSeconds, or once the hips
// have lain still for kTrunkRestSeconds after kMinFallSeconds of falling: a limb left balancing
// on a hinge's limit would otherwise rock for seconds more, each step simulated for nothing.
void NPCHealth::SettleRagdoll(float dt) {
  if (asleep_) return;
  fallenFor_ += dt;
  bool slow = true;
  for (const auto& body : RigidbodyCache)
    if (body && !AtRest(*body)) slow = false;
  const lb::Rigidbody* hips = Hips ? Hips->gameObject().GetComponent<lb::Rigidbody>() : nullptr;
  restFor_ = slow ? restFor_ + dt : 0.0f;
  trunkRestFor_ = hips && AtRest(*hips) ? trunkRestFor_ + dt : 0.0f;
  if (restFor_ < kRestSeconds && (trunkRestFor_ < kTrunkRestSeconds || fallenFor_ < kMinFallSeconds)) return;
  for (const auto& body : RigidbodyCache)
    if (body) body->Sleep();
  asleep_ = true;
  Freeze();
}

// A body at rest is left where it lies as plain colliders: its hinges and limb bodies go, so the
// heap costs the physics step no more than the floor under it.
void NPCHealth::Freeze() {
  for (const auto& body : RigidbodyCache) {
    if (!body) continue;
    if (auto* joint = body->gameObject().GetComponent<lb::HingeJoint>()) engine().Destroy(joint);
    engine().Destroy(body.get());
  }
}

bool NPCHealth::AtRest(const lb::Rigidbody& body) {
  return body.velocity.magnitude() <= kRestSpeed && body.angularVelocity.magnitude() <= kRestSpin;
}

bool NPCHealth::RagdollAsleep() const {
  if (!ragdoll) return false;
  if (asleep_) return true;
  for (const auto& body : RigidbodyCache)
    if (body && !body->IsSleeping()) return false;
  return true;
}
