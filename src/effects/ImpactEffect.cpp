/*
 * Turns collisions into sounds and a timed noise flag. canHit is the gate: Start and each counted
 * hit close it, and ArmAfter opens it again, while ClearImpactAfter separately ends the noise.
 */
#include "effects/ImpactEffect.h"

#include <algorithm>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsTypes.h"

namespace {
constexpr float kRearmSeconds = 1.0f;
constexpr float kImpactHoldSeconds = 3.0f;
constexpr float kVolumePerMetrePerSecond = 0.1f;
}  // namespace

void ImpactEffect::Reflect(lb::ComponentTypeBuilder<ImpactEffect>& b) {
  b.Field("impactDetectAt", &ImpactEffect::impactDetectAt);
  b.Field("Impact", &ImpactEffect::Impact);
}

void ImpactEffect::Start() {
  canHit = false;
  pick_ = engine().random().NextSeed();
  StartCoroutine(ArmAfter(kRearmSeconds));
}

lb::Routine ImpactEffect::ArmAfter(float seconds) {
  co_await lb::WaitForSeconds{seconds};
  canHit = true;
}

lb::Routine ImpactEffect::ClearImpactAfter(float seconds) {
  co_await lb::WaitForSeconds{seconds};
  Impact = false;
}

void ImpactEffect::OnCollisionEnter(const lb::Collision& collision) {
  if (!canHit) return;
  // A hit at 3 m/s gives 0.3, which is below the default threshold; 6 m/s gives 0.6 and counts as
  // noise; from 10 m/s up the volume stays at 1.
  const float volume = std::clamp(collision.relativeVelocity.magnitude() * kVolumePerMetrePerSecond, 0.0f, 1.0f);
  if (!impactSounds.empty()) {
    // Unsigned arithmetic wraps, which this generator relies on. The shift below drops the low
    // bits, which repeat soonest.
    pick_ = pick_ * 1664525u + 1013904223u;
    const std::string& name = impactSounds[(pick_ >> 8) % impactSounds.size()];
    auto* source = gameObject().GetComponent<lb::AudioSource>();
    lb::AudioClipPtr clip = engine().Get<lb::AudioLibrary>().Get(name);
    if (source && clip) source->PlayOneShot(clip, volume);
  }
  // Closed even if no clip was played, so silent hits are counted and spaced out too.
  canHit = false;
  lastVolume = volume;
  ++hits;
  Impact = volume >= impactDetectAt;
  StartCoroutine(ArmAfter(kRearmSeconds));
  if (Impact) StartCoroutine(ClearImpactAfter(kImpactHoldSeconds));
}
