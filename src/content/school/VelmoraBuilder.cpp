/*
 * Makes the rig first, since dressing adds to its bones, then hands the finished stalker to a
 * spawner whose candidate places are child objects built from the layout's spot pairs.
 */
#include "content/school/VelmoraBuilder.h"

#include "building/RandomSpawner.h"
#include "content/school/SchoolBuildContext.h"
#include "content/school/VelmoraBody.h"
#include "platform/core/GameObject.h"
#include "stalker/VelmoraRig.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void VelmoraBuilder::BuildStalker() {
  const SchoolLayout& layout = context_.layout;
  GameObject* stalker = CreateVelmoraRig(context_.engine, layout.stalkerStart, 0.0f);
  stalker->transform().SetParent(&context_.root->transform());
  DressVelmora(context_.engine, *stalker);
  GameObject* spawnerGo = context_.Child(context_.root, "RandomSpawner", Vector3::zero());
  auto* spawner = spawnerGo->AddComponent<RandomSpawner>();
  spawner->aIEnemy = stalker;
  // Both lists grow in step, so one index gives the start and counting spot of the same pair.
  for (const auto& pair : layout.stalkerSpots) {
    spawner->randomPositions.emplace_back(context_.Child(spawnerGo, "StartSpot", pair.start));
    spawner->hideAndSeekPos.emplace_back(context_.Child(spawnerGo, "CountingSpot", pair.count));
  }
}

}  // namespace content
