// The steady headless frame of the school with its loose bodies (chairs, bins, books, boxes, balls
// the player can carry and throw, at rest and asleep: the props file's and the grabbable
// furniture) against the same school without the props file's, as it was before them, in one
// run: the ratio is what the added loose bodies cost a frame. The cases take turns in
// blocks of frames over a few rounds, so drift of the machine falls on both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<lb::Engine> School(bool withLoose, int& loose) {
  auto engine = std::make_unique<lb::Engine>();
  engine->random().Seed(7);
  engine->Get<lb::Input>();
  content::RegisterScenes(*engine);
  if (!engine->scenes().LoadSceneNow(scene_name::School)) return nullptr;
  loose = 0;
  for (lb::Rigidbody* body : engine->FindObjectsOfType<lb::Rigidbody>()) {
    if (!body->gameObject().CompareTag(scene_tag::OnlyGrab)) continue;
    ++loose;
    // Today's school had the pushable furniture already; the props file's things are the new.
    const lb::Transform* parent = body->transform().parent();
    if (!withLoose && parent && parent->gameObject().name() == "Props") engine->Destroy(&body->gameObject());
  }
  for (int i = 0; i < 40; ++i) engine->Step(kFrame);
  engine->Get<lb::Input>().TapKey(lb::KeyCode::Space);  // past the tutorial
  for (int i = 0; i < 300; ++i) engine->Step(kFrame);   // the bodies settle and sleep
  return engine;
}

double Block(lb::Engine& engine, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
}

void LooseBodies(benchmark::State& state) {
  int looseWith = 0, looseWithout = 0;
  auto with = School(true, looseWith);
  auto without = School(false, looseWithout);
  if (!with || !without) {
    state.SkipWithError("the School scene did not load");
    return;
  }
  int awake = 0;
  for (lb::Rigidbody* body : with->FindObjectsOfType<lb::Rigidbody>())
    awake += !body->isKinematic && !body->IsSleeping();
  state.counters["awake_bodies"] = awake;
  double a = 0.0, b = 0.0;
  for (auto _ : state) {
    a += Block(*with, 120);
    b += Block(*without, 120);
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["loose_bodies"] = looseWith;
  state.counters["frame_us_with"] = a / rounds;
  state.counters["frame_us_without"] = b / rounds;
  state.counters["ratio"] = a / b;
  std::printf("school frame with %d loose bodies: %.1f us, without: %.1f us, ratio %.3f\n", looseWith, a / rounds,
              b / rounds, a / b);
}
BENCHMARK(LooseBodies)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
