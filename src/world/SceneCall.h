#pragma once
// A call bound in the scene: the message `message` sent by name to every component of `target`
// (a lever's up and down events, an InteractAnimation's trigger), or, while `target` is unset, of
// the active object named `targetName` (objects made after the caller, such as "GAMEMANAGER").
// The name must be a declared message; a missing target is skipped.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

struct SceneCall {
  lb::Ref<lb::GameObject> target;
  std::string targetName;
  std::string message;
};

// Sends every call of `calls` in order.
void InvokeSceneCalls(const lb::Engine& engine, const std::vector<SceneCall>& calls);
