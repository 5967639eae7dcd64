// The stalker hunting a scripted player in the headless school for 60 s of game time: the cost
// of a whole frame and of her physics step (p50, p99), the share of the frame spent in the
// physics world's step (Bullet) and the navigation update (Detour's crowd), and heap allocations
// inside steady frames. Bars: her step p99 <= 50 us, the frame p99 <= 0.5 ms, no allocation.
//
// The player is driven through the input layer as a script would: he walks and runs the halls,
// turns, and is moved (console setpos) in front of her, behind her and out of her sight every
// 10 s; each 10 s she is sent back to Searching (console "stalker state Searching") so the run
// covers searching, investigating, finding a spot, moving to it and stalking, and then her chase:
// closing in, the creep-up, slices and the held stab (the player is on `god`, so her knife does
// no damage and he never tears free), and last the enraged chase that ends in the neck break.
// Her step's p99 is also given per state, and the bar holds for every state she spent time in.
//
// Exit status 1 when a bar fails. LASTBELL_BENCH_ALLOC_TRACE=N prints the stacks of the first N
// allocations inside steady frames.
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "building/SceneNames.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraTypes.h"
#include "support/Percentile.h"

// ---------------------------------------------------------------- allocation counter

namespace {
// Per thread: only the stepping thread's allocations count. Her voice lines are synthesized on a
// worker thread, which may allocate while a frame steps; the frame itself must not.
thread_local bool gCounting = false;
std::atomic<long> gAllocations{0};
std::atomic<int> gTraceLeft{0};

void* Allocate(std::size_t size) {
  if (gCounting) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTraceLeft.load(std::memory_order_relaxed) > 0) {
      gCounting = false;  // backtrace itself may allocate
      gTraceLeft.fetch_sub(1);
      void* frames[24];
      const int n = backtrace(frames, 24);
      std::fprintf(stderr, "--- allocation of %zu bytes in a steady frame:\n", size);
      backtrace_symbols_fd(frames, n, 2);
      gCounting = true;
    }
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSeconds = 90.0;
constexpr double kWarmUpSeconds = 5.0;  // allocations are counted and costs kept after this
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kHerStepBarMicros = 50.0;
constexpr double kFrameBarMicros = 500.0;

// Time stamps taken by systems ordered around the physics world (order 0) and the navigation
// world (order 100) in each physics step.
struct Stamps {
  Clock::time_point beforePhysics, afterPhysics, beforeNavigation, afterNavigation;
  double physicsMicros = 0.0, navigationMicros = 0.0;  // summed over the frame's physics steps
};
Stamps gStamps;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

template <int kOrder>
class StampSystem final : public lb::EngineSystem {
 public:
  explicit StampSystem(lb::Engine&) {}
  int Order() const override { return kOrder; }
  void OnPhysicsStep(float) override {
    const Clock::time_point now = Clock::now();
    if constexpr (kOrder == -1) gStamps.beforePhysics = now;
    if constexpr (kOrder == 1) {
      gStamps.afterPhysics = now;
      gStamps.physicsMicros += Micros(gStamps.beforePhysics, now);
    }
    if constexpr (kOrder == 99) gStamps.beforeNavigation = now;
    if constexpr (kOrder == 101) {
      gStamps.afterNavigation = now;
      gStamps.navigationMicros += Micros(gStamps.beforeNavigation, now);
    }
  }
};

// The scripted player: every 10 s a new encounter. Capsule centres (feet + 1 m) and yaws;
// hall A runs along x at z 12..16, hall D at z 0..4, hall C at z 24..28.
std::string HuntScript() {
  std::string s = "0.6 key Space up\n0.7 console god 1\n";
  struct Encounter {
    const char* player;  // setpos X Y Z YAW
    const char* her;     // stalker setpos X Y Z YAW
    bool run;
  };
  const Encounter encounters[] = {
      {"6 1 14 90", "22 0 14 -90", false},   // 16 m in front: she looks for a spot
      {"10 1 2 90", "28 0 2 -90", false},    // 18 m: she goes to look
      {"10 1 26 90", "20 0 26 -90", false},  // 10 m: found
      {"30 1 14 -90", "10 0 14 -90", true},  // running 20 m behind her back
      {"6 1 14 90", "22 0 14 -90", false},   // a spot again, then he turns his back
      {"10 1 2 -90", "28 0 2 -90", true},    // running away down hall D
      {"38 1 2 90", "40 0 2 -90", false},    // 2 m in front: she slices
      {"44 1 2 90", "46 0 2 -90", false},    // again, angered: she stabs and holds him
      {"10 1 14 90", "30 0 14 -90", false},  // enraged: the chase that ends in the neck break
  };
  char line[160];
  for (int i = 0; i < 9; ++i) {
    const Encounter& e = encounters[i];
    const double t = 1.0 + 10.0 * i;
    if (i == 7) {
      std::snprintf(line, sizeof line, "%.2f console stalker anger 3\n", t);
      s += line;
    }
    if (i == 8) {
      std::snprintf(line, sizeof line, "%.2f console stalker anger 5\n", t);
      s += line;
    }
    std::snprintf(line, sizeof line, "%.2f console stalker state Searching\n%.2f console setpos %s\n", t, t, e.player);
    s += line;
    std::snprintf(line, sizeof line, "%.2f console stalker setpos %s\n", t, e.her);
    s += line;
    std::snprintf(line, sizeof line, "%.2f button Sprint %s\n%.2f axis Vertical 1\n%.2f axis Vertical 0\n", t + 2.0,
                  e.run ? "down" : "up", t + 2.0, t + 5.0);
    s += line;
    std::snprintf(line, sizeof line, "%.2f axis Mouse X 0.6\n%.2f axis Mouse X 0\n%.2f axis Vertical 0.6\n", t + 6.0,
                  t + 6.5, t + 7.0);
    s += line;
    std::snprintf(line, sizeof line, "%.2f axis Vertical 0\n%.2f button Sprint up\n", t + 9.0, t + 9.0);
    s += line;
  }
  return s;
}

using bench_support::Percentile;

}  // namespace

int main() {
  lb::Log::SetEchoLevel(lb::LogLevel::Warning);
  if (const char* trace = std::getenv("LASTBELL_BENCH_ALLOC_TRACE")) gTraceLeft = std::atoi(trace);
  app::Options options;
  options.headless = true;
  options.seed = 5;
  options.dataDir = "/tmp/lastbell-bench-stalker-hunt";
  std::string error;
  std::unique_ptr<lb::Engine> engine = app::CreateGameEngine(options, error);
  if (!engine || !engine->scenes().LoadSceneNow(scene_name::School)) {
    std::fprintf(stderr, "stalker_hunt: cannot start the school: %s\n", error.c_str());
    return 2;
  }
  engine->Install<StampSystem<-1>>(std::make_unique<StampSystem<-1>>(*engine));
  engine->Install<StampSystem<1>>(std::make_unique<StampSystem<1>>(*engine));
  engine->Install<StampSystem<99>>(std::make_unique<StampSystem<99>>(*engine));
  engine->Install<StampSystem<101>>(std::make_unique<StampSystem<101>>(*engine));
  const lb::InputScriptResult script = lb::InputScript::Parse(HuntScript());
  if (!script.ok()) {
    std::fprintf(stderr, "stalker_hunt: bad script: %s\n", script.error.c_str());
    return 2;
  }
  VelmoraController* she = engine->FindObjectOfType<VelmoraController>();
  if (!she) {
    std::fprintf(stderr, "stalker_hunt: no stalker in the school\n");
    return 2;
  }
  lb::Input& input = engine->Get<lb::Input>();
  lb::Console& console = engine->Get<lb::Console>();

  const long long frames = std::llround(kSeconds / kFrame);
  std::vector<double> frameMicros, herMicros, physicsShare, navigationShare;
  frameMicros.reserve(static_cast<size_t>(frames));
  herMicros.reserve(static_cast<size_t>(frames * 2));
  physicsShare.reserve(static_cast<size_t>(frames));
  navigationShare.reserve(static_cast<size_t>(frames));
  std::array<double, kAIStateCount> stateSeconds{};
  std::array<std::vector<double>, kAIStateCount> herMicrosByState;
  for (auto& v : herMicrosByState) v.reserve(static_cast<size_t>(frames));
  double physicsTotal = 0.0, navigationTotal = 0.0, frameTotal = 0.0;
  long allocations = 0;
  long long framesWithAllocations = 0;
  size_t next = 0;
  double runTime = 0.0;
  for (long long f = 0; f < frames; ++f) {
    const size_t first = next;
    while (next < script.events.size() && script.events[next].time <= runTime + 1e-9) {
      if (script.events[next].kind != lb::InputEvent::Kind::Console) input.Apply(script.events[next]);
      ++next;
    }
    runTime += kFrame;
    const bool steady = runTime > kWarmUpSeconds;
    gStamps.physicsMicros = gStamps.navigationMicros = 0.0;
    const double fixedBefore = engine->time().fixedTime;
    const long before = gAllocations.load();
    gCounting = steady;
    const Clock::time_point start = Clock::now();
    engine->Step(kFrame);
    const double micros = Micros(start, Clock::now());
    gCounting = false;
    const long allocated = gAllocations.load() - before;
    for (size_t i = first; i < next; ++i)
      if (script.events[i].kind == lb::InputEvent::Kind::Console) console.Execute(script.events[i].name);
    const AIState stepped = she->state();
    stateSeconds[static_cast<size_t>(stepped)] += kFrame;
    if (!steady) continue;
    allocations += allocated;
    if (allocated > 0) ++framesWithAllocations;
    frameMicros.push_back(micros);
    frameTotal += micros;
    physicsTotal += gStamps.physicsMicros;
    navigationTotal += gStamps.navigationMicros;
    physicsShare.push_back(micros > 0 ? gStamps.physicsMicros / micros : 0.0);
    navigationShare.push_back(micros > 0 ? gStamps.navigationMicros / micros : 0.0);
    // Her step ran this frame when physics time advanced (one sample per frame: the last step).
    if (engine->time().fixedTime > fixedBefore && she->isActive) {
      herMicros.push_back(she->stepMicros);
      herMicrosByState[static_cast<size_t>(stepped)].push_back(she->stepMicros);
    }
  }

  const double frameP50 = Percentile(frameMicros, 0.5), frameP99 = Percentile(frameMicros, 0.99);
  const double herP50 = Percentile(herMicros, 0.5), herP99 = Percentile(herMicros, 0.99);
  std::printf("stalker hunt: %.0f s of game time, %zu steady frames, %zu of her physics steps sampled\n", kSeconds,
              frameMicros.size(), herMicros.size());
  std::printf("frame:            p50 %7.1f us   p99 %7.1f us   max %7.1f us   (bar p99 <= %.0f us)\n", frameP50,
              frameP99, Percentile(frameMicros, 1.0), kFrameBarMicros);
  std::printf("her physics step: p50 %7.1f us   p99 %7.1f us   max %7.1f us   (bar p99 <= %.0f us)\n", herP50, herP99,
              Percentile(herMicros, 1.0), kHerStepBarMicros);
  std::printf(
      "share of the frame: physics world step (Bullet) %.1f%% (p50 %.1f%%), navigation update (Detour) "
      "%.1f%% (p50 %.1f%%)\n",
      frameTotal > 0 ? 100.0 * physicsTotal / frameTotal : 0.0, 100.0 * Percentile(physicsShare, 0.5),
      frameTotal > 0 ? 100.0 * navigationTotal / frameTotal : 0.0, 100.0 * Percentile(navigationShare, 0.5));
  std::printf("heap allocations in steady frames: %ld in %lld frames (bar 0)\n", allocations, framesWithAllocations);
  std::printf("her states (s):");
  for (int i = 0; i < kAIStateCount; ++i) {
    if (stateSeconds[static_cast<size_t>(i)] > 0.0)
      std::printf(" %s %.1f", std::string(AIStateName(static_cast<AIState>(i))).c_str(),
                  stateSeconds[static_cast<size_t>(i)]);
  }
  std::printf("\n");
  bool everyState = true;
  std::printf("her physics step p99 by state (us, samples):");
  for (int i = 0; i < kAIStateCount; ++i) {
    const std::vector<double>& v = herMicrosByState[static_cast<size_t>(i)];
    if (v.empty()) continue;
    const double p99 = Percentile(v, 0.99);
    everyState = everyState && p99 <= kHerStepBarMicros;
    std::printf(" %s %.1f (%zu)", std::string(AIStateName(static_cast<AIState>(i))).c_str(), p99, v.size());
  }
  std::printf("\n");
  const bool pass = herP99 <= kHerStepBarMicros && everyState && frameP99 <= kFrameBarMicros && allocations == 0;
  std::printf("%s\n", pass ? "all bars met" : "a bar FAILED");
  return pass ? 0 : 1;
}
