#pragma once
// The navigation service: the baked navmesh with its tile cache, the agents' simulation and the
// carving obstacles. Reached with engine.Get<lb::NavigationWorld>().
//
// Baking: when a scene has been built, the static colliders of the physics world (if the scene
// has one) are baked at the start of the first frame, before any start-up step, so start-up code
// can query the mesh and place agents (creation steps run before that and see no navmesh yet;
// agents enabled then step onto the mesh when it is baked). Colliders of moving things (doors)
// belong on layers left out of bakeMask. A scene without physics or without walkable floors has
// no navmesh: queries then fail cleanly (invalid path, no hit) and agents stay off the mesh.
// Bake() takes a triangle soup directly; BakeFromScene() re-reads the physics world now.
//
// Each physics step (after every FixedUpdate) runs, in order: carving changes into the tile
// cache (touched tiles rebuilt at once), then the agents (parameters in, one simulation step,
// positions and rotations out). Costs measured on a 60 m x 40 m floor (bench_navigation_bake): a
// 40 m room-to-room path query with its corners ~11 us; carving a door and removing it again,
// each with its tile rebuilds, ~70 us. The simulation holds up to 64 agents.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Layers.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshPath.h"

namespace lb {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;
struct NavigationNative;
struct NavigationCrowd;

class NavigationWorld : public EngineSystem {
 public:
  static constexpr int kMaxAgents = 64;

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;
  // After the physics world, so its step and its scene set-up come first.
  int Order() const override { return 100; }

  // --- baking ---
  // Replaces the navmesh with one baked from `vertices` / `indices` (three per triangle). On
  // failure (bad input, nothing walkable) logs why and leaves no navmesh; returns false.
  bool Bake(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
            const NavMeshBuildSettings& settings = {});
  // Bakes the physics world's static colliders on the layers of `mask`. Returns false (no navmesh)
  // without a physics world or walkable geometry.
  bool BakeFromScene(LayerMask mask = LayerMask::All(), const NavMeshBuildSettings& settings = {});
  void Clear();
  bool hasNavMesh() const;
  double lastBakeMilliseconds() const { return lastBakeMs_; }
  int polygonCount() const;
  // Settings of the current navmesh (the defaults without one).
  const NavMeshBuildSettings& settings() const { return settings_; }
  // Bake the scene when it loads (on by default).
  bool bakeOnSceneLoad = true;
  LayerMask bakeMask = LayerMask::All();
  // Threads a bake runs on (NavMeshBakeOptions::workerThreads: 0 = one per hardware
  // thread). The navmesh is the same whatever the count. Starts as the environment variable
  // LASTBELL_BAKE_THREADS says when it is set.
  int bakeWorkerThreads = 0;
  // Folder where bakes keep their tiles for the next start with the same geometry and
  // settings; empty for none. Starts as the process default below.
  std::string bakeCacheFolder;
  // The cache folder given to navigation worlds made from now on (the game sets its data folder's
  // "Cache/"; tests and tools leave it empty and always bake).
  static void SetDefaultBakeCacheFolder(const std::string& folder);
  static const std::string& defaultBakeCacheFolder();
  // The current navmesh's layers came from the cache folder.
  bool lastBakeFromCache() const { return lastBakeFromCache_; }

  // --- queries (no allocation once `path` has capacity) ---
  // Path over the areas in `areaMask` between the navmesh points nearest `from` and `to` (within
  // 1 m sideways, 2 m up or down). True for a complete or partial path; false, with status
  // PathInvalid and no corners, when there is no navmesh or either point is off it.
  bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
  // Nearest navmesh point within `maxDistance` metres of `p`.
  bool SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask = kNavMeshAllAreas);
  // Nearest navmesh boundary edge from the navmesh point under `p` (searched up to 50 m).
  bool FindClosestEdge(const Vector3& p, NavMeshHit& hit, int areaMask = kNavMeshAllAreas);
  // Walks the mesh surface from `from` towards `to`; true when an edge blocks the way (the hit is
  // where), false when `to` is reached unobstructed (the hit is the end point) or off the mesh.
  bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask = kNavMeshAllAreas);

  // --- stepping ---
  void OnSceneBuilt() override;
  void OnSceneUnloading() override;
  void OnFrameBegin() override;
  void OnPhysicsStep(float stepSeconds) override;
  // Carving obstacles into the tile cache and rebuilds of the touched tiles; the first part of
  // each physics step, public for tools and benchmarks.
  void UpdateCarving(float stepSeconds);
  // Every carving request has reached the navmesh.
  bool carvingUpToDate() const { return carvingUpToDate_; }

  // One line per navmesh, agent and obstacle, for the debug overlay.
  std::string DebugListing() const;

  // The Detour objects behind the mesh, for the service's own tests and benchmarks (include
  // NavigationNative.h to use them); null without a navmesh.
  NavigationNative* native() { return native_.get(); }

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;

  void RunPendingBake();
  void Adopt(std::unique_ptr<NavigationNative> mesh, const NavMeshBuildSettings& settings);
  // Agents.
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool PlaceInCrowd(NavMeshAgent& agent, const Vector3& position);
  void LeaveCrowd(NavMeshAgent& agent);
  bool RequestTarget(NavMeshAgent& agent, const Vector3& target);
  // Starts planning afresh to the agent's destination (a re-plan) or to the point `at` on `ref`.
  bool Replan(NavMeshAgent& agent);
  bool PlanTo(NavMeshAgent& agent, std::uint64_t ref, const float* at);
  // Plans the way from the agent to `at` on `ref` with the service's own query. False when the
  // simulation can take it whole; true for a longer way, with the end of its first leg (polygon
  // and point on it) and the agent's leg fields set for it.
  bool PlanFirstLeg(NavMeshAgent& agent, std::uint64_t ref, const float* at, std::uint64_t& legRef, float* legEnd);
  // Plans the next leg when the agent is near the end of this one or its destination has moved.
  void FollowLegs(NavMeshAgent& agent);
  // Brings a planned path's end to the destination asked for while it was planned or since.
  void FollowMovedTarget(NavMeshAgent& agent);
  void ResetTarget(NavMeshAgent& agent);
  bool WarpAgent(NavMeshAgent& agent, const Vector3& position);
  void MoveAgentTo(NavMeshAgent& agent, const Vector3& position);
  void AgentIn(NavMeshAgent& agent);
  void AgentOut(NavMeshAgent& agent, float stepSeconds);
  void HandleStuck(NavMeshAgent& agent);
  bool AgentPathPending(const NavMeshAgent& agent) const;
  Vector3 AgentVelocity(const NavMeshAgent& agent, bool desired) const;
  void SetAgentVelocity(NavMeshAgent& agent, const Vector3& velocity);
  float AgentRemaining(NavMeshAgent& agent);
  // Obstacles.
  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  // Recomputes the obstacle's world box when its transform, centre or size changed.
  static void RefreshPose(NavMeshObstacle& obstacle);
  void Uncarve(NavMeshObstacle& obstacle);
  void Carve(NavMeshObstacle& obstacle, const Vector3& center, const Vector3& halfExtents, float yawDegrees);

  Engine& engine_;
  NavMeshBuildSettings settings_;
  std::unique_ptr<NavigationNative> native_;
  std::unique_ptr<NavigationCrowd> crowd_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  bool bakePending_ = false;
  bool carvingUpToDate_ = true;
  bool warnedObstaclePool_ = false;
  double lastBakeMs_ = 0.0;
  bool lastBakeFromCache_ = false;
};

}  // namespace lb
