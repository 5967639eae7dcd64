/*
 * Draws a start spot, moves the enemy there, and keeps the index so that the matching counting
 * spot can be looked up later.
 */
#include "building/RandomSpawner.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"

void RandomSpawner::Awake() {
  if (!aIEnemy || randomPositions.empty()) return;
  chosenSpot = engine().random().Range(0, static_cast<int>(randomPositions.size()));
  // The agent would otherwise pull her back to where it last stood on the navmesh.
  lb::NavMeshAgent* agent = aIEnemy->GetComponent<lb::NavMeshAgent>();
  if (agent) agent->SetEnabled(false);
  // An empty slot leaves her where she is, yet chosenSpot still holds its index.
  if (randomPositions[chosenSpot])
    aIEnemy->transform().SetPosition(randomPositions[chosenSpot]->transform().position());
  if (agent) agent->SetEnabled(true);
}

lb::GameObject* RandomSpawner::ChosenHideAndSeekPos() const {
  // Guards against a shorter counting array: index 3 with three counting spots gives null.
  if (chosenSpot < 0 || chosenSpot >= static_cast<int>(hideAndSeekPos.size())) return nullptr;
  return hideAndSeekPos[chosenSpot].get();
}

void RandomSpawner::Reflect(lb::ComponentTypeBuilder<RandomSpawner>& b) {
  b.Field("chosenSpot", &RandomSpawner::chosenSpot);
}
