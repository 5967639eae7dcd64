/*
 * Places the stalker at the layout's start with a box body and a navigation agent, then makes a
 * spawner that holds it and its possible positions.
 */
#include "content/school/StalkerBuilder.h"

#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/RandomSpawner.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void StalkerBuilder::BuildStalker() {
  const SchoolLayout& layout = context_.layout;
  GameObject* stalker = context_.Child(context_.root, "Velmora", layout.stalkerStart);
  // The box is 1.8 high, so raising its centre by 0.9 rests it on the start height.
  context_.Box(stalker, "VelmoraBody", layout.stalkerStart + Vector3::up() * 0.9f, {0.5f, 1.8f, 0.4f}, "painted_wall",
               false, 0.0f, 0.0f, false);
  auto* agent = stalker->AddComponent<lb::NavMeshAgent>();
  agent->speed = 2.0f;
  GameObject* spawnerGo = context_.Child(context_.root, "RandomSpawner", Vector3::zero());
  auto* spawner = spawnerGo->AddComponent<RandomSpawner>();
  spawner->aIEnemy = stalker;
  // Both lists grow together, so the same index in each comes from the same layout pair.
  for (const auto& pair : layout.stalkerSpots) {
    spawner->randomPositions.emplace_back(context_.Child(spawnerGo, "StartSpot", pair.start));
    spawner->hideAndSeekPos.emplace_back(context_.Child(spawnerGo, "CountingSpot", pair.count));
  }
}

}  // namespace content
