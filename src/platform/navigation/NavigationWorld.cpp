// NavigationWorld: baking, the physics-step frame and the debug listing. Agents are in
// NavigationWorld_Agents.cpp, obstacles in NavigationWorld_Obstacles.cpp, queries in
// NavigationWorld_Queries.cpp.
#include "platform/navigation/NavigationWorld.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationNative.h"
#include "platform/physics/PhysicsWorld.h"

namespace lb {

namespace {
std::string& DefaultCacheFolder() {
  static std::string folder;
  return folder;
}

// LASTBELL_BAKE_THREADS, when set, gives the bake's worker count (tools and benchmarks time the
// bake on chosen counts); 0 when unset. A value that is not a count is reported and ignored.
int WorkerThreadsFromEnvironment() {
  const char* text = std::getenv("LASTBELL_BAKE_THREADS");
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*end != '\0' || n < 0 || n > 1024) {
    Log::Warning(std::string("Navigation: LASTBELL_BAKE_THREADS=") + text + " is not a thread count; ignored");
    return 0;
  }
  return static_cast<int>(n);
}
}  // namespace

void NavigationWorld::SetDefaultBakeCacheFolder(const std::string& folder) { DefaultCacheFolder() = folder; }

const std::string& NavigationWorld::defaultBakeCacheFolder() { return DefaultCacheFolder(); }

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine) {
  bakeCacheFolder = DefaultCacheFolder();
  bakeWorkerThreads = WorkerThreadsFromEnvironment();
  agents_.reserve(kMaxAgents);
  obstacles_.reserve(256);
  // Systems are made on first use, often by the first agent's creation step, after the scene
  // was announced as built: the scene present now is baked at the next frame unless Bake comes first.
  bakePending_ = true;
}

NavigationWorld::~NavigationWorld() = default;

bool NavigationWorld::hasNavMesh() const { return native_ != nullptr; }

int NavigationWorld::polygonCount() const { return native_ ? native_->polyCount : 0; }

bool NavigationWorld::Bake(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                           const NavMeshBuildSettings& settings) {
  bakePending_ = false;
  NavMeshBakeOptions options;
  options.workerThreads = bakeWorkerThreads;
  options.cacheFolder = bakeCacheFolder;
  NavMeshBuildResult result = NavMeshBuilder::Build(vertices, indices, settings, options);
  lastBakeMs_ = result.milliseconds;
  lastBakeFromCache_ = result.fromCache;
  if (!result.mesh) {
    Log::Error("Navigation bake failed: " + result.error + "; the scene has no navmesh");
    Adopt(nullptr, settings);
    return false;
  }
  Adopt(std::move(result.mesh), settings);
  return true;
}

bool NavigationWorld::BakeFromScene(LayerMask mask, const NavMeshBuildSettings& settings) {
  bakePending_ = false;
  const PhysicsWorld* physics = engine_.TryGet<PhysicsWorld>();
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  if (physics) physics->CollectStaticGeometry(vertices, indices, mask);
  if (indices.empty()) {
    // Menus and loading screens have no floors; that is not an error.
    Log::Info("Navigation: the scene has no static geometry; no navmesh");
    Adopt(nullptr, settings);
    return false;
  }
  return Bake(vertices, indices, settings);
}

void NavigationWorld::Clear() {
  bakePending_ = false;
  Adopt(nullptr, settings_);
}

void NavigationWorld::Adopt(std::unique_ptr<NavigationNative> mesh, const NavMeshBuildSettings& settings) {
  for (NavMeshAgent* agent : agents_) LeaveCrowd(*agent);
  for (NavMeshObstacle* obstacle : obstacles_) obstacle->s_.carvedRef = 0;  // the old cache goes with its mesh
  crowd_.reset();
  native_ = std::move(mesh);
  settings_ = settings;
  carvingUpToDate_ = true;
  if (!native_) return;

  crowd_ = std::make_unique<NavigationCrowd>();
  crowd_->crowd = dtAllocCrowd();
  if (!crowd_->crowd || !crowd_->crowd->init(kMaxAgents, 1.0f, native_->navMesh)) {
    Log::Error("Navigation: could not create the agent simulation");
    crowd_.reset();
    return;
  }
  // Avoidance of medium quality: enough for a handful of agents at a few microseconds each.
  dtObstacleAvoidanceParams avoidance = *crowd_->crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd_->crowd->setObstacleAvoidanceParams(0, &avoidance);
  // Agents already in the scene (or carried over from the last one) step onto the new mesh.
  for (NavMeshAgent* agent : agents_) {
    const Vector3 at = agent->updatePosition ? agent->transform().position() : agent->s_.simulatedPosition;
    if (PlaceInCrowd(*agent, at) && agent->s_.hasDestination) RequestTarget(*agent, agent->s_.destination);
  }
}

void NavigationWorld::OnSceneBuilt() {
  if (bakeOnSceneLoad) bakePending_ = true;
}

void NavigationWorld::OnSceneUnloading() { Clear(); }

void NavigationWorld::OnFrameBegin() { RunPendingBake(); }

void NavigationWorld::RunPendingBake() {
  if (!bakePending_) return;
  BakeFromScene(bakeMask, settings_);
}

void NavigationWorld::OnPhysicsStep(float stepSeconds) {
  RunPendingBake();
  UpdateCarving(stepSeconds);
  if (!crowd_) return;
  for (NavMeshAgent* agent : agents_) AgentIn(*agent);
  crowd_->crowd->update(stepSeconds, nullptr);
  for (NavMeshAgent* agent : agents_) AgentOut(*agent, stepSeconds);
}

std::string NavigationWorld::DebugListing() const {
  std::string out;
  char line[256];
  if (native_) {
    std::snprintf(line, sizeof(line), "navmesh: %d tile layers, %d polygons, %s in %.1f ms\n", native_->tileCount,
                  native_->polyCount, lastBakeFromCache_ ? "loaded from the cache" : "baked", lastBakeMs_);
  } else {
    std::snprintf(line, sizeof(line), "navmesh: none\n");
  }
  out += line;
  static const char* const kModes[] = {"idle", "moving", "yielding"};
  for (const NavMeshAgent* a : agents_) {
    const Vector3 p = a->nextPosition();
    std::snprintf(line, sizeof(line), "agent %s: %s at (%.2f, %.2f, %.2f)%s remaining %.2f m\n",
                  a->gameObject().name().c_str(), kModes[static_cast<int>(a->s_.mode)], p.x, p.y, p.z,
                  a->s_.crowdIndex < 0 ? " off the navmesh," : ",", a->s_.remaining);
    out += line;
  }
  for (const NavMeshObstacle* o : obstacles_) {
    std::snprintf(line, sizeof(line), "obstacle %s: carving %s, %s\n", o->gameObject().name().c_str(),
                  o->carving ? "on" : "off", o->isCarved() ? "carved" : "not carved");
    out += line;
  }
  return out;
}

}  // namespace lb
