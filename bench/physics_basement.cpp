// The basement of the headless school: the revolver's shot, the janitor's frame step and his
// rag doll, measured in one run.
//   - A shot (the centre ray, the impulse on a crate, the mark's clone, the sounds, the kick and
//     the alert to her) against a bare ray of the same length in the same scene. Bar: <= 50 us.
//   - The janitor's frame step (sight line, chase, claw sweep) while he patrols and then chases
//     the player at the foot of the ladder: p50 and p99. Bar: p99 <= 20 us.
//   - His rag doll: seconds from his death until every limb sleeps (bar: <= 3 s), and the
//     physics world's step while the limbs fall, once they sleep and with the body gone, as
//     ratios to the last: asleep, it costs nothing (bar: asleep / gone <= 1.15).
// Exit status 1 when a bar fails.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "building/SceneNames.h"
#include "inventory/ItemSwitcher.h"
#include "inventory/WeaponController.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/Percentile.h"
#include "zombie/NPCHealth.h"
#include "zombie/ZombieBehaviour.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kShotBarMicros = 50.0, kZombieBarMicros = 20.0, kAsleepBarSeconds = 3.0, kAsleepCostBar = 1.15;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// The physics world's step, timed by systems ordered just around it.
double gPhysicsMicros = 0.0;
Clock::time_point gBefore;
template <int kOrder>
class StampSystem final : public lb::EngineSystem {
 public:
  explicit StampSystem(lb::Engine&) {}
  int Order() const override { return kOrder; }
  void OnPhysicsStep(float) override {
    if constexpr (kOrder < 0)
      gBefore = Clock::now();
    else
      gPhysicsMicros += Micros(gBefore, Clock::now());
  }
};

void Frames(lb::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Step(kFrame);
}

// The physics step's mean over `n` frames, microseconds.
double PhysicsCost(lb::Engine& engine, int n) {
  gPhysicsMicros = 0.0;
  Frames(engine, n);
  return gPhysicsMicros / n;
}

}  // namespace

int main() {
  lb::Log::SetEchoLevel(lb::LogLevel::Warning);
  app::Options options;
  options.headless = true;
  options.seed = 5;
  options.dataDir = "/tmp/lastbell-bench-basement";
  std::string error;
  std::unique_ptr<lb::Engine> engine = app::CreateGameEngine(options, error);
  if (!engine || !engine->scenes().LoadSceneNow(scene_name::School)) {
    std::fprintf(stderr, "physics_basement: cannot start the school: %s\n", error.c_str());
    return 2;
  }
  engine->Install<StampSystem<-1>>(std::make_unique<StampSystem<-1>>(*engine));
  engine->Install<StampSystem<1>>(std::make_unique<StampSystem<1>>(*engine));
  lb::Console& console = engine->Get<lb::Console>();
  engine->Get<lb::Input>().TapKey(lb::KeyCode::Space);  // past the tutorial
  Frames(*engine, 10);
  ZombieBehaviour* z = engine->FindObjectOfType<ZombieBehaviour>();
  WeaponController* weapon = engine->FindObjectOfType<WeaponController>();
  if (!z || !weapon) {
    std::fprintf(stderr, "physics_basement: no janitor or no revolver in the school\n");
    return 2;
  }
  for (const char* line : {"notarget", "god", "give Revolver", "give Bullets 36", "select Revolver"})
    console.Execute(line);
  Frames(*engine, 60);

  // ---- the janitor's step: patrolling unseen, then chasing and clawing the player.
  std::vector<double> steps;
  console.Execute("setpos 57.5 -8 1.2 0 0");  // in the shaft's corner, behind the ladder's wall
  for (int i = 0; i < 600; ++i) {
    engine->Step(kFrame);
    steps.push_back(z->stepMicros);
  }
  console.Execute("setpos 57.5 -8 5.5 270 0");
  for (int i = 0; i < 900; ++i) {
    engine->Step(kFrame);
    steps.push_back(z->stepMicros);
  }
  const double stepP50 = bench_support::Percentile(steps, 0.5), stepP99 = bench_support::Percentile(steps, 0.99);

  // ---- the shot, at a crate in the corner, against a bare ray of the same length.
  console.Execute("zombie setpos 49 -9 1");
  console.Execute("setpos 56.8 -8 8.9 90 20");
  console.Execute("lookat 59 -8.7 8.9");
  Frames(*engine, 10);
  lb::Camera* camera = lb::Camera::main(*engine);
  const lb::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  const auto& physics = engine->Get<lb::PhysicsWorld>();
  std::vector<double> shots, rays;
  for (int i = 0; i < 40; ++i) {
    weapon->bulletsRemaining = weapon->bulletsPerMag;
    weapon->nextFireTime = 0.0f;
    const Clock::time_point a = Clock::now();
    lb::RaycastHit hit;
    physics.Raycast(ray.origin, ray.direction, hit, weapon->range);
    const Clock::time_point b = Clock::now();
    weapon->FirePressed();
    const Clock::time_point c = Clock::now();
    rays.push_back(Micros(a, b));
    shots.push_back(Micros(b, c));
    Frames(*engine, 30);
    console.Execute("lookat 59 -8.7 8.9");
  }
  const double shot = bench_support::Percentile(shots, 0.5), bare = bench_support::Percentile(rays, 0.5);
  const int fired = weapon->shotsFired();

  // ---- the rag doll.
  console.Execute("zombie setpos 53 -9 6");
  Frames(*engine, 30);
  const double alive = PhysicsCost(*engine, 30);
  console.Execute("zombie kill");
  NPCHealth* health = z->npcHealth.get();
  double fallingCost = 0.0;
  double asleepAfter = -1.0;
  for (int i = 1; i <= 600 && asleepAfter < 0.0; ++i) {
    gPhysicsMicros = 0.0;
    engine->Step(kFrame);
    if (i <= 30) fallingCost += gPhysicsMicros / 30.0;
    if (health->RagdollAsleep()) asleepAfter = i * kFrame;
  }
  Frames(*engine, 30);
  const double asleep = PhysicsCost(*engine, 240);
  for (const auto& body : health->RigidbodyCache)
    if (body) engine->Destroy(&body->gameObject());
  engine->Destroy(&z->gameObject());
  Frames(*engine, 30);
  const double gone = PhysicsCost(*engine, 240);

  std::printf("shot (ray, impulse, mark, sounds, kick, alert): p50 %.2f us = %.1f x a bare %.2f us ray; %d fired\n",
              shot, shot / bare, bare, fired);
  std::printf("janitor step: p50 %.2f us, p99 %.2f us over %zu frames\n", stepP50, stepP99, steps.size());
  std::printf(
      "rag doll: asleep %.2f s after death; physics step alive %.1f us, falling %.1f us, asleep %.1f us, "
      "gone %.1f us (asleep / gone %.2f)\n",
      asleepAfter, alive, fallingCost, asleep, gone, asleep / gone);
  bool ok = true;
  if (shot > kShotBarMicros) ok = (std::printf("FAIL: a shot costs more than %.0f us\n", kShotBarMicros), false);
  if (fired < 40) ok = (std::printf("FAIL: only %d of 40 shots fired\n", fired), false);
  if (stepP99 > kZombieBarMicros) ok = (std::printf("FAIL: his step p99 is over %.0f us\n", kZombieBarMicros), false);
  if (asleepAfter < 0.0 || asleepAfter > kAsleepBarSeconds)
    ok = (std::printf("FAIL: the rag doll was not asleep within %.0f s\n", kAsleepBarSeconds), false);
  if (asleep / gone > kAsleepCostBar)
    ok = (std::printf("FAIL: the sleeping rag doll still costs (%.2f x)\n", asleep / gone), false);
  return ok ? 0 : 1;
}
