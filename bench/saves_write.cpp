// A full save of the headless school and a load of it, measured: the document's build on the main
// thread (Save(true) returns once the writer has the document), the file's size plain and
// encrypted, every frame while the writer thread serializes, encrypts and writes against the
// steady frames around, and a load from the main menu's Load to the first playable frame (the
// navmesh bake cached by an earlier load). Bars: build p99 <= 2 ms, file <= 64 KB, no frame
// during a write longer than the steady frames' p99 + 1 ms, load <= 150 ms. Each number is also
// given against the steady frame's p50 measured in the same run. Exit status 1 when a bar fails.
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

double StepMs(lb::Engine& engine) {
  const auto t = Clock::now();
  engine.Step(kFrame);
  return Ms(Clock::now() - t);
}

struct WriteRun {
  std::vector<double> build, buildCpu, steady, during;
  std::size_t bytes = 0;
};

// 40 saves, one every 30 frames, with or without encryption.
WriteRun MeasureWrites(lb::Engine& engine, bool encrypt) {
  WriteRun r;
  Halvarn::JsonManager::JsonManager::enableEncryption = encrypt;
  saves::SaveWriter& writer = saves::SaveWriter::Instance();
  for (int save = 0; save < 40; ++save) {
    for (int f = 0; f < 30; ++f) {
      const bool busy = writer.Busy();
      (busy ? r.during : r.steady).push_back(StepMs(engine));
    }
    writer.WaitIdle();
    engine.Step(kFrame);  // collects the outcome
    const auto t = Clock::now();
    const double cpu = ThreadCpuMs();
    SaveGameHandler::instance->Save(true);
    r.buildCpu.push_back(ThreadCpuMs() - cpu);
    r.build.push_back(Ms(Clock::now() - t));
  }
  writer.WaitIdle();
  engine.Step(kFrame);
  r.bytes = SaveGameHandler::instance->lastFileBytes;
  return r;
}

// Load of `name` as the menu's Load asks for it, to the frame after the restore.
double MeasureLoad(lb::Engine& engine, const std::string& name) {
  lb::PlayerPrefs::SetInt("LoadGame", 1);
  lb::PlayerPrefs::SetString("LoadSaveName", name);
  lb::PlayerPrefs::SetString("LevelToLoad", scene_name::School);
  const int loaded = engine.scenes().loadedCount();
  const auto t = Clock::now();
  engine.scenes().LoadScene(1);
  while (engine.scenes().loadedCount() < loaded + 2) engine.Step(kFrame);
  // The restore runs on the school's first frame; the next one is the first the player plays.
  engine.Step(kFrame);
  engine.Step(kFrame);
  const double ms = Ms(Clock::now() - t);
  if (!DoorAndKeyManager::instance || !DoorAndKeyManager::instance->drawFromSave)
    std::fprintf(stderr, "saves_write: the load did not restore the saved draw\n");
  return ms;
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
  if (!engine->scenes().LoadSceneNow(scene_name::School) || !SaveGameHandler::instance) {
    std::fprintf(stderr, "saves_write: no school with a save coordinator\n");
    return 2;
  }
  for (int f = 0; f < 120; ++f) engine->Step(kFrame);
  // As many steady frames as there will be frames during writes, so that the two maxima compare.
  std::vector<double> quiet;
  quiet.reserve(2400);
  for (int f = 0; f < 2400; ++f) quiet.push_back(StepMs(*engine));
  const WriteRun plain = MeasureWrites(*engine, false);
  const WriteRun sealed = MeasureWrites(*engine, true);
  Halvarn::JsonManager::JsonManager::enableEncryption = false;
  SaveGameHandler::instance->Save(true);
  saves::SaveWriter::Instance().WaitIdle();
  engine->Step(kFrame);
  const std::string name = SaveGameHandler::instance->lastSave;
  MeasureLoad(*engine, name);  // bakes the navmesh into the cache
  std::vector<double> loads;
  loads.reserve(5);
  for (int i = 0; i < 5; ++i) loads.push_back(MeasureLoad(*engine, name));

  std::vector<double> steady = quiet, during = plain.during, build = plain.build, buildCpu = plain.buildCpu;
  buildCpu.insert(buildCpu.end(), sealed.buildCpu.begin(), sealed.buildCpu.end());
  during.insert(during.end(), sealed.during.begin(), sealed.during.end());
  build.insert(build.end(), sealed.build.begin(), sealed.build.end());
  const double steadyP50 = Percentile(steady, 0.5), steadyP99 = Percentile(steady, 0.99);
  const double duringMax = during.empty() ? 0.0 : *std::max_element(during.begin(), during.end());
  const double buildP50 = Percentile(build, 0.5), buildP99 = Percentile(build, 0.99);
  const double loadMedian = Percentile(loads, 0.5);
  const double steadyMax = steady.empty() ? 0.0 : *std::max_element(steady.begin(), steady.end());
  std::printf("steady frame        p50 %.3f ms  p99 %.3f ms  p99.9 %.3f ms  max %.3f ms  (%zu frames)\n", steadyP50,
              steadyP99, Percentile(steady, 0.999), steadyMax, steady.size());
  std::printf(
      "frames during write max %.3f ms  p99 %.3f ms  p99.9 %.3f ms  (%zu frames)  bar: max <= steady p99 + 1 ms\n",
      duringMax, Percentile(during, 0.99), Percentile(during, 0.999), during.size());
  std::printf("document build      p50 %.3f ms  p99 %.3f ms  (%.2f x steady frame p50)  bar: p99 <= 2 ms\n", buildP50,
              buildP99, buildP99 / std::max(steadyP50, 1e-6));
  std::printf("document build (CPU) p50 %.3f ms  p99 %.3f ms  (this thread's CPU time)\n", Percentile(buildCpu, 0.5),
              Percentile(buildCpu, 0.99));
  std::printf("file                plain %zu bytes, encrypted %zu bytes  bar: <= 65536\n", plain.bytes, sealed.bytes);
  std::printf("load menu->playable median %.1f ms of 5 (%.1f x steady frame p50)  bar: <= 150 ms\n", loadMedian,
              loadMedian / std::max(steadyP50, 1e-6));
  const bool ok = buildP99 <= 2.0 && plain.bytes <= 65536 && sealed.bytes <= 65536 && duringMax <= steadyP99 + 1.0 &&
                  loadMedian <= 150.0;
  std::printf("%s\n", ok ? "all bars hold" : "a bar fails");
  return ok ? 0 : 1;
}
