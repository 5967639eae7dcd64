// Per-frame cost of the engine loop: 10,000 components with a frame and a physics step and 1,000
// routines waiting on timers, against a plain loop doing the same work over the same objects.
// Then a scene's teardown: destroying those 10,000 objects in one frame, against building them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "support/BenchSummary.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kRoutines = 1000;

class Spinner : public lb::Component {
  LB_COMPONENT(Spinner)
 public:
  void Update() override { angle += speed * time().deltaTime(); }
  void FixedUpdate() override { fixedTicks++; }
  lb::Routine Wait() {
    for (;;) co_await lb::WaitForSeconds{1000.0f};
  }
  float angle = 0.0f, speed = 1.0f;
  int fixedTicks = 0;
};

struct PlainSpinner {
  float angle = 0.0f, speed = 1.0f;
  int fixedTicks = 0;
  double waitUntil = 1000.0;
};

std::unique_ptr<lb::Engine> MakeWorld() {
  auto engine = std::make_unique<lb::Engine>();
  for (int i = 0; i < kComponents; ++i) {
    auto* s = engine->CreateGameObject("s")->AddComponent<Spinner>();
    if (i < kRoutines) s->StartCoroutine(s->Wait());
  }
  engine->Step(1.0f / 60.0f);
  return engine;
}

void BM_EngineFrame(benchmark::State& state) {
  auto engine = MakeWorld();
  for (auto _ : state) engine->Step(1.0f / 50.0f);  // one frame with exactly one physics step
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
  // The same objects reached through pointers, as the engine holds them.
  std::vector<std::unique_ptr<PlainSpinner>> objects;
  objects.reserve(kComponents);
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  double now = 0.0;
  for (auto _ : state) {
    now += 0.02;
    for (auto& o : objects) o->fixedTicks++;
    for (auto& o : objects) o->angle += o->speed * 0.02f;
    for (int i = 0; i < kRoutines; ++i) {
      if (now >= objects[static_cast<size_t>(i)]->waitUntil) objects[static_cast<size_t>(i)]->waitUntil = now + 1000.0;
    }
    benchmark::DoNotOptimize(objects.front()->angle);
  }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

// Creating the 10,000 objects with their components.
void BM_SceneBuild(benchmark::State& state) {
  for (auto _ : state) {
    lb::Engine engine;
    for (int i = 0; i < kComponents; ++i) engine.CreateGameObject("s")->AddComponent<Spinner>();
    state.PauseTiming();
    for (const auto& o : engine.FindObjectsOfType<Spinner>()) engine.DestroyImmediate(&o->gameObject());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneBuild)->Unit(benchmark::kMillisecond);

// Destroying them all in one frame (the end-of-frame destruction of a scene change).
void BM_SceneTeardown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    lb::Engine engine;
    std::vector<lb::GameObject*> objects;
    for (int i = 0; i < kComponents; ++i) {
      objects.push_back(engine.CreateGameObject("s"));
      objects.back()->AddComponent<Spinner>();
    }
    engine.Step(1.0f / 60.0f);
    state.ResumeTiming();
    for (lb::GameObject* o : objects) engine.Destroy(o);
    engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_SceneTeardown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithSummary(argc, argv, [](const bench_support::RunTimes& t) {
    const double engine = t.real("BM_EngineFrame"), plain = t.real("BM_PlainLoop");
    if (engine > 0 && plain > 0) {
      std::printf("engine frame / plain loop (10,000 components, 1,000 waiting routines): %.2fx\n", engine / plain);
    }
    const double build = t.real("BM_SceneBuild"), teardown = t.real("BM_SceneTeardown");
    if (build > 0 && teardown > 0) {
      std::printf("tearing down 10,000 objects in one frame / building them: %.2fx\n", teardown / build);
    }
  });
}
