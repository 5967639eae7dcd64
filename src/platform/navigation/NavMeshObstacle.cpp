/*
 * Keeps the obstacle registered with the navigation world while it is enabled; the world reads its
 * fields and holds its carving state in s_.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace lb {

void NavMeshObstacle::Reflect(ComponentTypeBuilder<NavMeshObstacle>& b) {
  b.Field("center", &NavMeshObstacle::center);
  b.Field("size", &NavMeshObstacle::size);
  b.Field("carving", &NavMeshObstacle::carving);
  b.Field("carveOnlyStationary", &NavMeshObstacle::carveOnlyStationary);
  b.Field("moveThreshold", &NavMeshObstacle::moveThreshold);
  b.Field("timeToStationary", &NavMeshObstacle::timeToStationary);
}

void NavMeshObstacle::Awake() { s_.world = &engine().Get<NavigationWorld>(); }

void NavMeshObstacle::OnEnable() {
  // Covers an enable that comes before Awake has stored the world.
  if (!s_.world) s_.world = &engine().Get<NavigationWorld>();
  s_.world->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
  // The world is null if neither Awake nor OnEnable ran.
  if (s_.world) s_.world->RemoveObstacle(*this);
}

}  // namespace lb
