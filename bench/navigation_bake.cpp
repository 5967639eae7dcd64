// Navigation costs on a 60 m x 40 m single-floor school wing (12 class rooms off a central
// corridor, 1.2 m doorways, a ceiling): the bake, a ~40 m room-to-room path query with its
// corners, and a door obstacle carved and uncarved with its tile rebuilds. The query and the
// toggle run through our layer and as the bare Detour calls on the same mesh; the ratio of each
// pair is printed at the end.
//
// Then the game's school: its bake on one thread and on four (checked byte for byte against each
// other), and whole starts of the game (`lastbell --headless --frames 1`, process start to exit)
// with the navmesh cache emptied before each run and with it kept. Each pair alternates in one
// benchmark, so a busy machine slows both alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationNative.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/BenchSummary.h"

extern char** environ;

namespace {

using lb::Vector3;

constexpr float kWall = 0.2f, kHeight = 3.0f, kDoor = 1.2f;
constexpr float kCorridorMin = 18.0f, kCorridorMax = 22.0f;  // z range of the corridor
constexpr int kRoomsPerSide = 6;
constexpr float kRoomWidth = 10.0f;
const Vector3 kPathFrom{5.0f, 0.0f, 9.0f};  // inside the first south room
const Vector3 kPathTo{24.0f, 0.0f, 26.0f};  // inside the third north room

struct Building {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  std::vector<Vector3> doorCentres;  // doorway centres at floor height
  void Box(const Vector3& a, const Vector3& b) { lb::AppendBox(vertices, indices, a, b); }
  // A wall along x at z = z0 from x0 to x1 with a doorway centred at `door` (no doorway when < 0).
  void WallX(float x0, float x1, float z0, float door) {
    if (door < 0) {
      Box({x0, 0, z0 - kWall / 2}, {x1, kHeight, z0 + kWall / 2});
      return;
    }
    Box({x0, 0, z0 - kWall / 2}, {door - kDoor / 2, kHeight, z0 + kWall / 2});
    Box({door + kDoor / 2, 0, z0 - kWall / 2}, {x1, kHeight, z0 + kWall / 2});
    doorCentres.push_back({door, 0, z0});
  }
};

Building MakeBuilding() {
  Building b;
  b.Box({0, -0.3f, 0}, {60, 0, 40});                 // floor slab
  b.Box({0, kHeight, 0}, {60, kHeight + 0.3f, 40});  // ceiling slab
  b.WallX(0, 60, 0, -1);
  b.WallX(0, 60, 40, -1);
  b.Box({0, 0, 0}, {kWall, kHeight, 40});
  b.Box({60 - kWall, 0, 0}, {60, kHeight, 40});
  for (int i = 0; i < kRoomsPerSide; ++i) {
    const float x0 = static_cast<float>(i) * kRoomWidth;
    const float door = x0 + 2.0f;
    b.WallX(x0, x0 + kRoomWidth, kCorridorMin, door);
    b.WallX(x0, x0 + kRoomWidth, kCorridorMax, door + 6.0f);
    if (i > 0) {  // partitions between rooms
      b.Box({x0 - kWall / 2, 0, 0}, {x0 + kWall / 2, kHeight, kCorridorMin});
      b.Box({x0 - kWall / 2, 0, kCorridorMax}, {x0 + kWall / 2, kHeight, 40});
    }
  }
  return b;
}

struct Scene {
  std::unique_ptr<lb::Engine> engine = std::make_unique<lb::Engine>();
  lb::NavigationWorld* world = nullptr;
  std::vector<lb::NavMeshObstacle*> doors;
  Building building = MakeBuilding();

  Scene() {
    world = &engine->Get<lb::NavigationWorld>();
    if (!world->Bake(building.vertices, building.indices)) std::abort();
    // One door leaf per doorway, as in the game; none carves until a benchmark says so.
    for (const Vector3& c : building.doorCentres) {
      lb::GameObject* o = engine->CreateGameObject("door");
      o->transform().SetPosition(c + Vector3{0, 1.0f, 0});
      auto* obstacle = o->AddComponent<lb::NavMeshObstacle>();
      obstacle->size = {kDoor, 2.0f, 0.05f};
      obstacle->carveOnlyStationary = false;
      doors.push_back(obstacle);
    }
    world->UpdateCarving(0.02f);
  }
};

Scene& SharedScene() {
  static Scene scene;
  return scene;
}

// --- bake ---

void BM_Bake(benchmark::State& state) {
  const Building b = MakeBuilding();
  lb::Engine engine;
  auto& world = engine.Get<lb::NavigationWorld>();
  for (auto _ : state) {
    if (!world.Bake(b.vertices, b.indices)) state.SkipWithError("bake failed");
  }
  state.counters["polygons"] = world.polygonCount();
}
BENCHMARK(BM_Bake)->Unit(benchmark::kMillisecond);

// --- path query ---

void BM_PathOurLayer(benchmark::State& state) {
  Scene& s = SharedScene();
  lb::NavMeshPath path;
  for (auto _ : state) {
    s.world->CalculatePath(kPathFrom, kPathTo, lb::kNavMeshAllAreas, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["metres"] = path.Length();
}
BENCHMARK(BM_PathOurLayer)->Unit(benchmark::kMicrosecond);

void BM_PathBareDetour(benchmark::State& state) {
  Scene& s = SharedScene();
  lb::NavigationNative& n = *s.world->native();
  const float extents[3] = {1.0f, 2.0f, 1.0f};
  const float a[3] = {kPathFrom.x, kPathFrom.y, kPathFrom.z};
  const float b[3] = {kPathTo.x, kPathTo.y, kPathTo.z};
  static dtPolyRef polys[lb::kMaxPathPolys];
  static float corners[lb::kMaxPathCorners * 3];
  static unsigned char flags[lb::kMaxPathCorners];
  static dtPolyRef cornerPolys[lb::kMaxPathCorners];
  int cornerCount = 0;
  for (auto _ : state) {
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    n.query->findNearestPoly(a, extents, &n.filter, &startRef, start);
    n.query->findNearestPoly(b, extents, &n.filter, &endRef, end);
    int polyCount = 0;
    n.query->findPath(startRef, endRef, start, end, &n.filter, polys, &polyCount, lb::kMaxPathPolys);
    n.query->findStraightPath(start, end, polys, polyCount, corners, flags, cornerPolys, &cornerCount,
                              lb::kMaxPathCorners, 0);
    benchmark::DoNotOptimize(corners);
  }
  state.counters["corners"] = cornerCount;
}
BENCHMARK(BM_PathBareDetour)->Unit(benchmark::kMicrosecond);

// --- obstacle toggle: carve a door and take it out again, each with its tile rebuilds ---

void BM_ToggleOurLayer(benchmark::State& state) {
  Scene& s = SharedScene();
  lb::NavMeshObstacle* door = s.doors[3];
  for (auto _ : state) {
    door->carving = true;
    s.world->UpdateCarving(0.02f);
    door->carving = false;
    s.world->UpdateCarving(0.02f);
  }
  if (!s.world->carvingUpToDate()) state.SkipWithError("carving did not finish");
}
BENCHMARK(BM_ToggleOurLayer)->Unit(benchmark::kMicrosecond);

void BM_ToggleBareDetour(benchmark::State& state) {
  Scene& s = SharedScene();
  lb::NavigationNative& n = *s.world->native();
  const Vector3 c = s.building.doorCentres[3];
  // The same box our layer carves: the leaf grown by the agent radius, reaching half a step down.
  const float r = n.settings.agentRadius, climb = n.settings.agentClimb;
  const float centre[3] = {c.x, c.y + 1.0f - climb * 0.5f, c.z};
  const float half[3] = {kDoor / 2 + r, 1.0f + climb * 0.5f, 0.025f + r};
  auto settle = [&] {
    bool upToDate = false;
    for (int i = 0; i < 32 && !upToDate; ++i) n.tileCache->update(0.02f, n.navMesh, &upToDate);
  };
  for (auto _ : state) {
    dtObstacleRef ref = 0;
    n.tileCache->addBoxObstacle(centre, half, 0.0f, &ref);
    settle();
    n.tileCache->removeObstacle(ref);
    settle();
  }
}
BENCHMARK(BM_ToggleBareDetour)->Unit(benchmark::kMicrosecond);

// --- the school: serial and parallel bake ---

struct SchoolGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  SchoolGeometry() {
    lb::Engine engine;
    content::RegisterScenes(engine);
    if (!engine.scenes().LoadSceneNow(scene_name::School)) std::abort();
    engine.Get<lb::PhysicsWorld>().CollectStaticGeometry(vertices, indices, engine.Get<lb::NavigationWorld>().bakeMask);
  }
};

const SchoolGeometry& School() {
  static SchoolGeometry school;
  return school;
}

// Every tile cache layer and polygon tile of a mesh, one after the other.
std::vector<unsigned char> MeshBytes(const lb::NavigationNative& n) {
  std::vector<unsigned char> out;
  for (int i = 0; i < n.tileCache->getTileCount(); ++i) {
    const dtCompressedTile* t = n.tileCache->getTile(i);
    if (t && t->header) out.insert(out.end(), t->data, t->data + t->dataSize);
  }
  for (int i = 0; i < n.navMesh->getMaxTiles(); ++i) {
    const dtMeshTile* t = static_cast<const dtNavMesh*>(n.navMesh)->getTile(i);
    if (t && t->header) out.insert(out.end(), t->data, t->data + t->dataSize);
  }
  return out;
}

std::map<int, std::vector<unsigned char>> schoolBytes;  // by worker count
int schoolTiles = 0;

// A bake on one thread and one on four, alternating and timed each on their own, so both see the
// same machine load.
void BM_SchoolBake(benchmark::State& state) {
  const SchoolGeometry& g = School();
  double seconds[2] = {0.0, 0.0};
  const int workers[2] = {1, 4};
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      lb::NavMeshBakeOptions options;
      options.workerThreads = workers[k];
      const auto started = std::chrono::steady_clock::now();
      lb::NavMeshBuildResult result = lb::NavMeshBuilder::Build(g.vertices, g.indices, {}, options);
      seconds[k] += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (!result.mesh) return state.SkipWithError(result.error.c_str());
      if (result.workerThreads != workers[k]) return state.SkipWithError("the bake used another worker count");
      schoolBytes[workers[k]] = MeshBytes(*result.mesh);
      schoolTiles = result.tileLayers;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["serial_ms"] = seconds[0] * 1e3 / n;
  state.counters["four_ms"] = seconds[1] * 1e3 / n;
}
BENCHMARK(BM_SchoolBake)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- whole starts of the game ---

const std::filesystem::path kStartData = std::filesystem::temp_directory_path() / "lastbell-bench-start";

// Runs the game once; `bakeThreads` > 0 sets the navmesh bake's worker count for that run.
bool RunGameOnce(int bakeThreads = 0) {
  const std::string data = kStartData.string();
  const char* argv[] = {LASTBELL_BINARY, "--headless", "--frames", "1", "--data-dir", data.c_str(), nullptr};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::string_view(*e).substr(0, 22) != "LASTBELL_BAKE_THREADS=") env.emplace_back(*e);
  }
  if (bakeThreads > 0) env.push_back("LASTBELL_BAKE_THREADS=" + std::to_string(bakeThreads));
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, LASTBELL_BINARY, &actions, nullptr, const_cast<char**>(argv), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts without the navmesh cache (emptied before the run; baked on one thread per core, and on
// one thread as before the bake was spread) and with it, alternating and timed each on their own.
void BM_Start(benchmark::State& state) {
  std::filesystem::remove_all(kStartData);
  // A first run writes the settings and preferences, so every timed run starts from the same folder.
  if (!RunGameOnce()) return state.SkipWithError("lastbell did not run");
  double uncached = 0.0, uncachedSerial = 0.0, cached = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(kStartData / "Cache");
    auto started = std::chrono::steady_clock::now();
    if (!RunGameOnce(1)) return state.SkipWithError("lastbell failed");
    uncachedSerial += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::filesystem::remove_all(kStartData / "Cache");
    started = std::chrono::steady_clock::now();
    if (!RunGameOnce()) return state.SkipWithError("lastbell failed");
    uncached += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!std::filesystem::exists(kStartData / "Cache") || std::filesystem::is_empty(kStartData / "Cache")) {
      return state.SkipWithError("no navmesh cache was written");
    }
    started = std::chrono::steady_clock::now();
    if (!RunGameOnce()) return state.SkipWithError("lastbell failed");
    cached += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["uncached_ms"] = uncached * 1e3 / n;
  state.counters["uncached_1thread_ms"] = uncachedSerial * 1e3 / n;
  state.counters["cached_ms"] = cached * 1e3 / n;
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void Pair(const bench_support::RunTimes& t, const char* what, const char* ours, const char* bare) {
  const double o = t.real(ours) / 1e3, b = t.real(bare) / 1e3;
  if (o <= 0 || b <= 0) return;
  std::printf("%s: our layer %.2f us, bare Detour %.2f us, ratio %.2fx\n", what, o, b, o / b);
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithSummary(argc, argv, [](const bench_support::RunTimes& t) {
    if (t.real("BM_Bake") > 0) {
      std::printf("navmesh bake, 60 m x 40 m floor with 12 rooms, corridor and doorways: %.1f ms\n",
                  t.real("BM_Bake") / 1e6);
    }
    Pair(t, "path query room to room (~40 m) with corners", "BM_PathOurLayer", "BM_PathBareDetour");
    Pair(t, "door obstacle carve + uncarve with tile rebuilds", "BM_ToggleOurLayer", "BM_ToggleBareDetour");
    const double serial = t.counter("BM_SchoolBake", "serial_ms"), parallel = t.counter("BM_SchoolBake", "four_ms");
    if (serial > 0 && parallel > 0) {
      const bool same = schoolBytes.count(1) && schoolBytes.count(4) && schoolBytes[1] == schoolBytes[4];
      std::printf("school bake (%d tile layers): 1 thread %.1f ms, 4 threads %.1f ms, ratio %.2fx; output %s\n",
                  schoolTiles, serial, parallel, parallel / serial, same ? "identical byte for byte" : "DIFFERS");
    }
    const double uncached = t.counter("BM_Start", "uncached_ms"), cached = t.counter("BM_Start", "cached_ms");
    const double uncachedSerial = t.counter("BM_Start", "uncached_1thread_ms");
    if (uncached > 0 && cached > 0 && uncachedSerial > 0) {
      std::printf(
          "whole start, lastbell --headless --frames 1: cached %.1f ms; no navmesh cache %.1f ms (cached %.2fx "
          "of it); no cache and a one-thread bake %.1f ms (cached %.2fx of it)\n",
          cached, uncached, cached / uncached, uncachedSerial, cached / uncachedSerial);
    }
  });
}
