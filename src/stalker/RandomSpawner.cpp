/*
 * Moves the enemy to a randomly drawn spot at creation and keeps the index, which also selects the
 * matching hide-and-seek object.
 */
#include "stalker/RandomSpawner.h"

#include "platform/core/Engine.h"

void RandomSpawner::Awake() {
  if (!aIEnemy || randomPositions.empty()) return;
  chosenSpot = engine().random().Range(0, static_cast<int>(randomPositions.size()));
  if (randomPositions[chosenSpot]) aIEnemy->transform().SetPosition(randomPositions[chosenSpot]->transform().position());
}

lb::GameObject* RandomSpawner::ChosenHideAndSeekPos() const {
  // That list may be shorter than the spawn list, hence the bounds check.
  if (chosenSpot < 0 || chosenSpot >= static_cast<int>(hideAndSeekPos.size())) return nullptr;
  return hideAndSeekPos[chosenSpot].get();
}

void RandomSpawner::Reflect(lb::ComponentTypeBuilder<RandomSpawner>& b) { b.Field("chosenSpot", &RandomSpawner::chosenSpot); }
