/*
 * Sends bound messages, looking up a target by name at each invocation when no reference is set.
 */
#include "world/SceneCall.h"

#include "platform/core/Engine.h"

void InvokeSceneCalls(const lb::Engine& engine, const std::vector<SceneCall>& calls) {
  for (const SceneCall& call : calls) {
    lb::GameObject* target = call.target ? call.target.get() : engine.Find(call.targetName);
    if (target) target->SendMessage(call.message);
  }
}
