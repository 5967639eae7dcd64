// What an idle building costs: the headless school's steady frame against the school tiled four
// times (2 x 2, the three copies holding every room and hall with their doors, lockers, lamps,
// switches and markers, and nobody in them), both measured in this run, alternating so the
// machine's load falls on both alike. The player stands at the start and she is switched off, so
// the frame is the building's own cost. Bar: the tiled frame's p50 <= 1.5 x the school's.
//
// Exit status 1 when the bar fails.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "stalker/VelmoraController.h"
#include "support/Percentile.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTiledScene = "SchoolTiled4";
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kFramesPerRound = 600;
constexpr int kRounds = 3;
constexpr double kBar = 1.5;

void Shift(content::LayoutRect& r, float dx, float dz) {
  r.xMin += dx;
  r.xMax += dx;
  r.zMin += dz;
  r.zMax += dz;
}

// The school and three copies of its rooms and halls beside it. The copies leave out what the game
// holds once (the security cameras and monitors, the power switch, the letters board); the outer
// walls grow round all four.
std::shared_ptr<content::SchoolLayout> Tiled(const content::SchoolLayout& school) {
  auto tiled = std::make_shared<content::SchoolLayout>(school);
  const float w = school.outer.rect.width(), d = school.outer.rect.depth();
  const float offsets[3][2] = {{w, 0.0f}, {0.0f, d}, {w, d}};
  for (int copy = 0; copy < 3; ++copy) {
    const float dx = offsets[copy][0], dz = offsets[copy][1];
    const std::string suffix = " copy" + std::to_string(copy + 1);
    for (content::LayoutRoom room : school.rooms) {
      Shift(room.rect, dx, dz);
      room.name += suffix;
      for (auto& door : room.doors) {
        door.name += suffix;
        door.use = Type_Use::Normal;
        door.planks = 0;
      }
      room.monitors.clear();
      room.hasBoard = false;
      room.hasPowerSwitch = false;
      tiled->rooms.push_back(std::move(room));
    }
    for (content::LayoutHall hall : school.halls) {
      for (auto& r : hall.rects) Shift(r, dx, dz);
      for (auto& p : hall.lights) p += lb::Vector3(dx, 0.0f, dz);
      hall.label += suffix;
      hall.hasCamera = false;
      hall.camera = -1;
      tiled->halls.push_back(std::move(hall));
    }
  }
  tiled->outer.rect.xMax += w;
  tiled->outer.rect.zMax += d;
  return tiled;
}

void RegisterTiledScene(lb::Engine& engine) {
  lb::SceneDefinition scene;
  scene.name = kTiledScene;
  scene.prepare = []() -> std::shared_ptr<const void> {
    content::LayoutLoadResult read =
        content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
    if (!read.layout) return nullptr;
    return Tiled(*read.layout);
  };
  scene.build = [](lb::Engine& e, const std::shared_ptr<const void>& prepared) {
    if (prepared) content::BuildSchool(e, *static_cast<const content::SchoolLayout*>(prepared.get()));
  };
  engine.scenes().Register(scene);
}

// Loads the scene, switches her off, and returns the steady frames' times (microseconds).
// An empty `scene` goes on in the scene loaded.
bool Measure(lb::Engine& engine, const std::string& scene, std::vector<double>& out, size_t& objects) {
  if (!scene.empty() && !engine.scenes().LoadSceneNow(scene)) return false;
  if (auto* she = engine.FindObjectOfType<VelmoraController>()) she->gameObject().SetActive(false);
  for (int f = 0; f < kWarmUpFrames; ++f) engine.Step(kFrame);
  for (int f = 0; f < kFramesPerRound; ++f) {
    const Clock::time_point start = Clock::now();
    engine.Step(kFrame);
    out.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  objects = engine.FindObjectsOfType<lb::Collider>().size();
  return true;
}

using bench_support::Percentile;

}  // namespace

int main() {
  lb::Log::SetEchoLevel(lb::LogLevel::Error);
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = "/tmp/lastbell-bench-world-tiled";
  std::string error;
  std::unique_ptr<lb::Engine> engine = app::CreateGameEngine(options, error);
  if (!engine) {
    std::fprintf(stderr, "world_tiled: cannot start: %s\n", error.c_str());
    return 2;
  }
  RegisterTiledScene(*engine);
  // LASTBELL_BENCH_PROFILE=school or =tiled: 30,000 frames of that one scene, for a profiler.
  if (const char* only = std::getenv("LASTBELL_BENCH_PROFILE")) {
    std::vector<double> frames;
    size_t objects = 0;
    const std::string scene = std::string(only) == "tiled" ? kTiledScene : scene_name::School;
    for (int i = 0; i < 50; ++i) Measure(*engine, i == 0 ? scene : std::string(), frames, objects);
    std::printf("%s: p50 %.1f us over %zu frames\n", scene.c_str(), Percentile(frames, 0.5), frames.size());
    return 0;
  }
  std::vector<double> school, tiled;
  size_t schoolObjects = 0, tiledObjects = 0;
  for (int round = 0; round < kRounds; ++round) {
    if (!Measure(*engine, scene_name::School, school, schoolObjects) ||
        !Measure(*engine, kTiledScene, tiled, tiledObjects)) {
      std::fprintf(stderr, "world_tiled: a scene did not load\n");
      return 2;
    }
  }
  const double schoolP50 = Percentile(school, 0.5), tiledP50 = Percentile(tiled, 0.5);
  const double ratio = schoolP50 > 0.0 ? tiledP50 / schoolP50 : 0.0;
  std::printf("idle building, %d rounds of %d steady frames each (player at the start, the stalker off)\n", kRounds,
              kFramesPerRound);
  std::printf("school:             p50 %7.1f us   p99 %7.1f us   (%zu colliders)\n", schoolP50,
              Percentile(school, 0.99), schoolObjects);
  std::printf("school tiled x4:    p50 %7.1f us   p99 %7.1f us   (%zu colliders)\n", tiledP50, Percentile(tiled, 0.99),
              tiledObjects);
  std::printf("tiled / school p50: %.2f (bar <= %.1f)\n", ratio, kBar);
  const bool pass = ratio <= kBar;
  std::printf("%s\n", pass ? "all bars met" : "a bar FAILED");
  return pass ? 0 : 1;
}
