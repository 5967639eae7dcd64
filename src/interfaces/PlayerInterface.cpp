#include "interfaces/PlayerInterface.h"

#include "platform/core/Engine.h"

PlayerInterface* PlayerInterface::Find(const lb::Engine& engine) {
  lb::GameObject* player = engine.FindWithTag("Player");
  return player ? player->GetComponent<PlayerInterface>() : nullptr;
}
