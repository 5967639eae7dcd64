#pragma once
// A simple particle emitter: particles leave the object's position along its forward axis within a
// cone, move at constant velocity plus gravity and die after their lifetime. Simulated on scaled
// game time by the RenderWorld after the late steps; the pool is sized to maxParticles when the
// system is created, so simulation never allocates.
//
// isPlaying stays true after Stop() until the last particle has died (as an emitter that is
// winding down); isEmitting is false from Stop() on.
#include <random>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/render/Material.h"

namespace lb {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vector3 position;  // world space, metres
  Vector3 velocity;  // metres per second
  float age = 0.0f;  // seconds
  float lifetime = 1.0f;
  float size = 1.0f;
  Color color = Color::white();
};

class ParticleSystem : public Component {
  LB_COMPONENT(ParticleSystem)

 public:
  static void Reflect(ComponentTypeBuilder<ParticleSystem>& b);
  ParticleSystem() = default;

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
  };

  float duration = 5.0f;  // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 2.0f;  // seconds
  float startSpeed = 1.0f;     // metres per second
  float startSize = 0.1f;      // metres
  Color startColor = Color::white();
  float gravityModifier = 0.0f;  // multiples of 9.81 m/s² downwards
  float coneAngle = 25.0f;       // half angle, degrees
  float simulationSpeed = 1.0f;
  int maxParticles = 256;  // pool size, fixed once the system has been awoken
  EmissionModule emission;
  MaterialPtr material;

  void Play();
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause();
  void Clear();
  // Emits `count` particles at once (as many as the pool allows).
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  int particleCount() const { return static_cast<int>(live_); }
  float time() const { return time_; }
  // Live particles, in [0, particleCount()).
  const Particle* particles() const { return pool_.data(); }

  // Advances the simulation by `seconds` of game time (called by the RenderWorld).
  void Simulate(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Spawn();

  std::vector<Particle> pool_;
  std::size_t live_ = 0;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  std::minstd_rand rng_{1u};
};

}  // namespace lb
