#pragma once
// Navmesh queries by engine, for gameplay code that has no NavigationWorld at hand. Each forwards
// to engine.Get<NavigationWorld>(); see NavigationWorld for the contracts.
#include "platform/navigation/NavMeshPath.h"

namespace lb {

class Engine;

class NavMesh {
 public:
  static constexpr int AllAreas = kNavMeshAllAreas;

  static bool CalculatePath(Engine& engine, const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
  static bool SamplePosition(Engine& engine, const Vector3& p, NavMeshHit& hit, float maxDistance,
                             int areaMask = AllAreas);
  static bool FindClosestEdge(Engine& engine, const Vector3& p, NavMeshHit& hit, int areaMask = AllAreas);
  static bool Raycast(Engine& engine, const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask = AllAreas);
};

}  // namespace lb
