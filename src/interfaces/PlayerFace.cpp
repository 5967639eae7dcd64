/*
 * Looks up the tagged player anew on each call and caches nothing.
 */
#include "interfaces/PlayerFace.h"

#include "platform/core/Engine.h"

PlayerFace* PlayerFace::Find(const lb::Engine& engine) {
  lb::GameObject* player = engine.FindWithTag("Player");
  return player ? player->GetComponent<PlayerFace>() : nullptr;
}
