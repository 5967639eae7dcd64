/*
 * Answers path, sampling, edge and ray queries by looking up the engine's NavigationWorld on each
 * call and passing the arguments on. Nothing is stored between calls, so a query reflects that
 * world's state at the time, and its result and out-parameter come back unaltered.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace lb {

bool NavMesh::CalculatePath(Engine& engine, const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
  return engine.Get<NavigationWorld>().CalculatePath(from, to, areaMask, path);
}

bool NavMesh::SamplePosition(Engine& engine, const Vector3& p, NavMeshHit& hit, float maxDistance, int areaMask) {
  return engine.Get<NavigationWorld>().SamplePosition(p, hit, maxDistance, areaMask);
}

bool NavMesh::FindClosestEdge(Engine& engine, const Vector3& p, NavMeshHit& hit, int areaMask) {
  return engine.Get<NavigationWorld>().FindClosestEdge(p, hit, areaMask);
}

bool NavMesh::Raycast(Engine& engine, const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
  return engine.Get<NavigationWorld>().Raycast(from, to, hit, areaMask);
}

}  // namespace lb
