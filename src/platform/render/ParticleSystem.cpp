/*
 * Keeps particles in a fixed array whose first live_ entries are alive, so a spawn takes the next
 * slot and a death is filled from the end. Awake sizes the array and may call Play; before that,
 * Spawn finds no room and does nothing. While the component is enabled, RenderWorld calls Simulate
 * in its late frame, which emits, ages and moves particles, and ends playback once emission has
 * stopped and none are left.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace lb {

namespace {
constexpr int kMaxPool = 10000;
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Reflect(ComponentTypeBuilder<ParticleSystem>& b) {
  b.Field("duration", &ParticleSystem::duration);
  b.Field("loop", &ParticleSystem::loop);
  b.Field("playOnAwake", &ParticleSystem::playOnAwake);
  b.Field("startLifetime", &ParticleSystem::startLifetime);
  b.Field("startSpeed", &ParticleSystem::startSpeed);
  b.Field("startSize", &ParticleSystem::startSize);
  b.Field("startColor", &ParticleSystem::startColor);
  b.Field("gravityModifier", &ParticleSystem::gravityModifier);
  b.Field("coneAngle", &ParticleSystem::coneAngle);
  b.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
  b.Field("maxParticles", &ParticleSystem::maxParticles);
  b.Copied(&ParticleSystem::emission);
  b.Copied(&ParticleSystem::material);
}

void ParticleSystem::Awake() {
  maxParticles = Mathf::Clamp(maxParticles, 1, kMaxPool);
  pool_.resize(static_cast<std::size_t>(maxParticles));
  rng_.seed(engine().random().NextSeed() | 1u);
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { engine().Get<RenderWorld>().Add(this); }

void ParticleSystem::OnDisable() {
  if (auto* world = engine().TryGet<RenderWorld>()) world->Remove(this);
}

void ParticleSystem::Play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  // Restarts the clock only when emission is not running, so a second Play leaves a running cycle
  // alone. Particles still alive after a Stop are kept.
  if (!playing_ || !emitting_) {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
  }
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  emitting_ = false;
  paused_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
  if (live_ == 0) playing_ = false;
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { live_ = 0; }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
  if (live_ > 0) playing_ = true;
}

void ParticleSystem::Spawn() {
  if (live_ >= pool_.size()) return;
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  // A direction inside the cone around the object's forward axis.
  float x = 0, y = 0;
  // Rejection sampling: points in the square's corners, such as (0.9, 0.9) with 1.62 > 1, are
  // drawn again, which gives an even spread over the unit disc.
  do {
    x = unit(rng_);
    y = unit(rng_);
  } while (x * x + y * y > 1.0f);
  // The tangent grows without bound towards 90 degrees, hence the cap at 89.
  const float spread = std::tan(Mathf::Clamp(coneAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
  const Vector3 local = Vector3{x * spread, y * spread, 1.0f}.normalized();
  Particle& p = pool_[live_++];
  p.position = transform().position();
  p.velocity = transform().rotation() * local * startSpeed;
  p.age = 0.0f;
  p.lifetime = std::max(0.01f, startLifetime);
  p.size = startSize;
  p.color = startColor;
}

void ParticleSystem::Simulate(float seconds) {
  if (!playing_ || paused_ || seconds <= 0.0f) return;
  const float dt = seconds * std::max(0.0f, simulationSpeed);
  time_ += dt;
  if (emitting_ && !loop && time_ >= duration) emitting_ = false;
  if (emitting_ && emission.enabled && emission.rateOverTime > 0.0f) {
    // Carries fractions between calls: at rate 10 and dt 0.016 each call adds 0.16, so the seventh
    // reaches 1.12, spawns one and keeps 0.12. A full pool still uses up the debt, so no burst
    // follows later.
    emitDebt_ += emission.rateOverTime * dt;
    while (emitDebt_ >= 1.0f) {
      emitDebt_ -= 1.0f;
      Spawn();
    }
  }
  if (loop && duration > 0.0f && time_ >= duration) time_ = std::fmod(time_, duration);
  const Vector3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
  for (std::size_t i = 0; i < live_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap and i stays put, because the moved one has not been
      // updated yet. Array order is not preserved.
      p = pool_[--live_];
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_ && live_ == 0) playing_ = false;
}

}  // namespace lb
