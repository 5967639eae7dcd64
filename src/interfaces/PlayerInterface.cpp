/*
 * Finds the player by tag on each call; null covers both a missing object and a missing component.
 */
#include "interfaces/PlayerInterface.h"

#include "building/SceneNames.h"
#include "platform/core/Engine.h"

PlayerInterface* PlayerInterface::Find(const lb::Engine& engine) {
  lb::GameObject* player = engine.FindWithTag(scene_tag::Player);
  return player ? player->GetComponent<PlayerInterface>() : nullptr;
}
