// A full save of the headless school and a load of it, measured on a machine other work shares:
// the document's build on the main thread (Save(true) returns once the writer has the document),
// the file's size plain and encrypted, the frames while the writer thread serializes, encrypts and
// writes against the steady frames between the writes of the same run, and a load from the main
// menu's Load to the first playable frame (the navmesh bake cached by an earlier load).
//
// Times on the main thread are taken twice: wall time and the thread's own CPU time. Another
// process that takes the core stretches the wall time and not the CPU time; a frame that waits
// for the writer (a lock, the disk) stretches the wall time with a voluntary switch. So a frame
// is compared by its CPU time, and by its wall time only when it was not preempted (no
// involuntary switch during it); such a frame that blocks still shows. Each bar is judged on the
// median of three rounds:
//   build   <= 2 ms (p99 of the thread's CPU time; the wall p50 beside it)
//   file    <= 64 KB, plain and encrypted
//   frames  during a write, max <= the steady frames' p99 + 1 ms (CPU, and wall unpreempted)
//   load    <= 150 ms (median wall of 5 loads)
// Exit status 1 when a bar fails.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "building/SceneNames.h"
#include "game/DoorAndKeyManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "saves/JsonManager.h"
#include "saves/SaveGameHandler.h"
#include "saves/SaveWriter.h"
#include "support/Percentile.h"
#include "tutorial/Tutorial.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's CPU time: a build preempted by another process on a shared machine is not slower.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

using bench_support::Percentile;

// One measured stretch of the main thread: wall and CPU time, and whether it was preempted.
struct Span {
  double wallMs = 0.0, cpuMs = 0.0;
  bool preempted = false;
};

long InvoluntarySwitches() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nivcsw;
}

template <class F>
Span Measure(F&& work) {
  const long switches = InvoluntarySwitches();
  const double cpu = ThreadCpuMs();
  const auto t = Clock::now();
  work();
  Span s;
  s.wallMs = Ms(Clock::now() - t);
  s.cpuMs = ThreadCpuMs() - cpu;
  s.preempted = InvoluntarySwitches() != switches;
  return s;
}

struct Spans {
  std::vector<double> wall, cpu, wallUnpreempted;
  void Add(const Span& s) {
    wall.push_back(s.wallMs);
    cpu.push_back(s.cpuMs);
    if (!s.preempted) wallUnpreempted.push_back(s.wallMs);
  }
  void Append(const Spans& o) {
    wall.insert(wall.end(), o.wall.begin(), o.wall.end());
    cpu.insert(cpu.end(), o.cpu.begin(), o.cpu.end());
    wallUnpreempted.insert(wallUnpreempted.end(), o.wallUnpreempted.begin(), o.wallUnpreempted.end());
  }
};

double Max(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

struct WriteRun {
  Spans build, steady, during;
  std::size_t bytes = 0;
};

// 40 saves, one every 30 frames, with or without encryption; the frames between the writes are
// the steady ones the frames during the writes are held against.
WriteRun MeasureWrites(lb::Engine& engine, bool encrypt) {
  WriteRun r;
  Halvarn::JsonManager::JsonManager::enableEncryption = encrypt;
  saves::SaveWriter& writer = saves::SaveWriter::Instance();
  for (int save = 0; save < 40; ++save) {
    for (int f = 0; f < 30; ++f) {
      const bool busy = writer.Busy();
      (busy ? r.during : r.steady).Add(Measure([&] { engine.Step(kFrame); }));
    }
    writer.WaitIdle();
    engine.Step(kFrame);  // collects the outcome
    r.build.Add(Measure([] { SaveGameHandler::instance->Save(true); }));
  }
  writer.WaitIdle();
  engine.Step(kFrame);
  r.bytes = SaveGameHandler::instance->lastFileBytes;
  return r;
}

// Load of `name` as the menu's Load asks for it, to the frame after the restore.
Span MeasureLoad(lb::Engine& engine, const std::string& name) {
  lb::PlayerPrefs::SetInt("LoadGame", 1);
  lb::PlayerPrefs::SetString("LoadSaveName", name);
  lb::PlayerPrefs::SetString("LevelToLoad", scene_name::School);
  const int loaded = engine.scenes().loadedCount();
  const Span span = Measure([&] {
    engine.scenes().LoadScene(1);
    while (engine.scenes().loadedCount() < loaded + 2) engine.Step(kFrame);
    // The restore runs on the school's first frame; the next one is the first the player plays.
    engine.Step(kFrame);
    engine.Step(kFrame);
  });
  if (!DoorAndKeyManager::instance || !DoorAndKeyManager::instance->drawFromSave)
    std::fprintf(stderr, "saves_write: the load did not restore the saved draw\n");
  return span;
}

// One round's numbers for the bars.
struct Round {
  double buildCpuP99 = 0, buildWallP50 = 0, buildWallP99 = 0;
  double steadyCpuP99 = 0, duringCpuMax = 0;
  double steadyWallP99 = 0, duringWallMax = 0;  // unpreempted frames only
  double steadyWallP50 = 0;
  std::size_t steadyFrames = 0, duringFrames = 0, duringUnpreempted = 0;
  std::size_t plainBytes = 0, sealedBytes = 0;
};

Round MeasureRound(lb::Engine& engine) {
  const WriteRun plain = MeasureWrites(engine, false);
  const WriteRun sealed = MeasureWrites(engine, true);
  Spans build = plain.build, steady = plain.steady, during = plain.during;
  build.Append(sealed.build);
  steady.Append(sealed.steady);
  during.Append(sealed.during);
  Round r;
  r.buildCpuP99 = Percentile(build.cpu, 0.99);
  r.buildWallP50 = Percentile(build.wall, 0.5);
  r.buildWallP99 = Percentile(build.wall, 0.99);
  r.steadyCpuP99 = Percentile(steady.cpu, 0.99);
  r.duringCpuMax = Max(during.cpu);
  r.steadyWallP99 = Percentile(steady.wallUnpreempted, 0.99);
  r.duringWallMax = Max(during.wallUnpreempted);
  r.steadyWallP50 = Percentile(steady.wall, 0.5);
  r.steadyFrames = steady.wall.size();
  r.duringFrames = during.wall.size();
  r.duringUnpreempted = during.wallUnpreempted.size();
  r.plainBytes = plain.bytes;
  r.sealedBytes = sealed.bytes;
  return r;
}

template <class F>
double MedianOf(const std::vector<Round>& rounds, F&& field) {
  std::vector<double> v;
  v.reserve(rounds.size());
  for (const Round& r : rounds) v.push_back(static_cast<double>(field(r)));
  return Percentile(v, 0.5);
}

}  // namespace

int main() {
  lb::Log::SetEchoLevel(lb::LogLevel::Warning);
  app::Options options;
  options.headless = true;
  options.seed = 11;
  options.dataDir = "/tmp/lastbell-bench-saves";
  std::string error;
  std::unique_ptr<lb::Engine> engine = app::CreateGameEngine(options, error);
  if (!engine) {
    std::fprintf(stderr, "saves_write: %s\n", error.c_str());
    return 2;
  }
  engine->scenes().waitForPreparations = true;
  lb::PlayerPrefs::SetInt("LoadGame", 0);
  // Straight to play: the instruction screen would stop the game clock, and the frames measured
  // would be a paused game's.
  lb::PlayerPrefs::SetInt(Tutorial::kRetryPreference, 1);
  if (!engine->scenes().LoadSceneNow(scene_name::School) || !SaveGameHandler::instance) {
    std::fprintf(stderr, "saves_write: no school with a save coordinator\n");
    return 2;
  }
  for (int f = 0; f < 120; ++f) engine->Step(kFrame);
  if (engine->time().timeScale == 0.0f) {
    std::fprintf(stderr, "saves_write: the school is paused; its frames would not be a game's\n");
    return 2;
  }
  constexpr int kRounds = 3;
  std::vector<Round> rounds;
  for (int i = 0; i < kRounds; ++i) {
    rounds.push_back(MeasureRound(*engine));
    const Round& r = rounds.back();
    std::printf(
        "round %d: build CPU p99 %.3f ms, wall p50 %.3f p99 %.3f ms | steady CPU p99 %.3f ms, during-write CPU max "
        "%.3f ms | unpreempted: steady wall p99 %.3f ms, during-write wall max %.3f ms (%zu of %zu during-write "
        "frames, %zu steady)\n",
        i + 1, r.buildCpuP99, r.buildWallP50, r.buildWallP99, r.steadyCpuP99, r.duringCpuMax, r.steadyWallP99,
        r.duringWallMax, r.duringUnpreempted, r.duringFrames, r.steadyFrames);
  }
  Halvarn::JsonManager::JsonManager::enableEncryption = false;
  SaveGameHandler::instance->Save(true);
  saves::SaveWriter::Instance().WaitIdle();
  engine->Step(kFrame);
  const std::string name = SaveGameHandler::instance->lastSave;
  MeasureLoad(*engine, name);  // bakes the navmesh into the cache
  std::vector<double> loadWall, loadCpu;
  for (int i = 0; i < 5; ++i) {
    const Span s = MeasureLoad(*engine, name);
    loadWall.push_back(s.wallMs);
    loadCpu.push_back(s.cpuMs);
  }

  const double buildCpu = MedianOf(rounds, [](const Round& r) { return r.buildCpuP99; });
  const double buildWall = MedianOf(rounds, [](const Round& r) { return r.buildWallP50; });
  const double steadyCpu = MedianOf(rounds, [](const Round& r) { return r.steadyCpuP99; });
  const double duringCpu = MedianOf(rounds, [](const Round& r) { return r.duringCpuMax; });
  const double steadyWall = MedianOf(rounds, [](const Round& r) { return r.steadyWallP99; });
  const double duringWall = MedianOf(rounds, [](const Round& r) { return r.duringWallMax; });
  const double frameP50 = MedianOf(rounds, [](const Round& r) { return r.steadyWallP50; });
  const std::size_t plainBytes = rounds.back().plainBytes, sealedBytes = rounds.back().sealedBytes;
  const double loadMedian = Percentile(loadWall, 0.5);

  const bool buildOk = buildCpu <= 2.0 && buildWall <= 2.0;
  const bool fileOk = plainBytes <= 65536 && sealedBytes <= 65536;
  const bool framesOk = duringCpu <= steadyCpu + 1.0 && duringWall <= steadyWall + 1.0;
  const bool loadOk = loadMedian <= 150.0;
  std::printf("medians of %d rounds (steady frame p50 %.3f ms wall)\n", kRounds, frameP50);
  std::printf("document build       CPU p99 %.3f ms, wall p50 %.3f ms (%.2f x steady frame)  bar: <= 2 ms  %s\n",
              buildCpu, buildWall, buildWall / std::max(frameP50, 1e-6), buildOk ? "holds" : "FAILS");
  std::printf("file                 plain %zu bytes, encrypted %zu bytes  bar: <= 65536  %s\n", plainBytes, sealedBytes,
              fileOk ? "holds" : "FAILS");
  std::printf(
      "frames during write  CPU max %.3f ms vs steady p99 %.3f + 1; unpreempted wall max %.3f ms vs steady p99 "
      "%.3f + 1  %s\n",
      duringCpu, steadyCpu, duringWall, steadyWall, framesOk ? "holds" : "FAILS");
  std::printf(
      "load menu->playable  median wall %.1f ms of 5 (min %.1f, max %.1f; main thread CPU median %.1f ms; %.1f x "
      "steady frame)  bar: <= 150 ms  %s\n",
      loadMedian, *std::min_element(loadWall.begin(), loadWall.end()), Max(loadWall), Percentile(loadCpu, 0.5),
      loadMedian / std::max(frameP50, 1e-6), loadOk ? "holds" : "FAILS");
  const bool ok = buildOk && fileOk && framesOk && loadOk;
  std::printf("%s\n", ok ? "all bars hold" : "a bar fails");
  return ok ? 0 : 1;
}
