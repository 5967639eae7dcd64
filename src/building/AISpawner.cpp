/*
 * Draws one spot from the engine's shared generator and moves the enemy there; an empty chosen
 * slot leaves it in place.
 */
#include "building/AISpawner.h"

#include "platform/core/Engine.h"

void AISpawner::Awake() {
  if (!AIenemy || randomPositions.empty()) return;
  const int index = engine().random().Range(0, static_cast<int>(randomPositions.size()));
  if (randomPositions[index]) AIenemy->transform().SetPosition(randomPositions[index]->transform().position());
}
