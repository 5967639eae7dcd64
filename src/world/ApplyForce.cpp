/*
 * Adds up physics steps while the locker is open, then releases the limbs, plays the sound and
 * pushes the torso in a single step. Clearing locker ends the work, as FixedUpdate returns early
 * without it.
 */
#include "world/ApplyForce.h"

#include "platform/core/Engine.h"
#include "sound/SoundManager.h"

void ApplyForce::Reflect(lb::ComponentTypeBuilder<ApplyForce>& b) {
  b.Field("locker", &ApplyForce::locker);
  b.Field("bodyParts", &ApplyForce::bodyParts);
  b.Field("body", &ApplyForce::body);
}

void ApplyForce::Start() {
  if (!body) body = gameObject().GetComponent<lb::Rigidbody>();
}

void ApplyForce::FixedUpdate() {
  if (!locker || !locker->isOpened) return;
  timer += engine().time().fixedDeltaTime;
  // With a 0.02 s step the 23rd open step passes 0.45.
  if (timer <= kDelay) return;
  // Comes before the push because a kinematic body does not respond to forces.
  ActivateBodyParts();
  if (SoundManager::instance) SoundManager::instance->PlayJumpScare();
  if (body) body->AddForce(transform().forward() * kForce);
  released = true;
  locker = nullptr;
}

void ApplyForce::HoldBodyParts() {
  for (const auto& part : bodyParts) {
    if (!part) continue;
    part->isKinematic = true;
    part->useGravity = false;
  }
}

void ApplyForce::ActivateBodyParts() {
  for (const auto& part : bodyParts) {
    if (!part) continue;
    part->isKinematic = false;
    part->useGravity = true;
    part->WakeUp();
  }
}
