/*
 * Checks the door at the moment the player enters and, if it does not hold, asks the game manager
 * for the end screen.
 */
#include "effects/EndGameTrigger.h"

#include "building/DynamicObjectInterface.h"
#include "effects/PlayerVolume.h"
#include "interfaces/GameManagerInterface.h"
#include "platform/core/Log.h"

void EndGameTrigger::Reflect(lb::ComponentTypeBuilder<EndGameTrigger>& b) {
  b.Field("completed", &EndGameTrigger::completed);
}

void EndGameTrigger::Start() {
  if (!exitDoor) lb::Log::Warning("EndGameTrigger: no exit door on " + gameObject().name() + ", the exit is open");
}

bool EndGameTrigger::ExitLocked() const {
  if (!exitDoor) return false;
  const auto* door = exitDoor->GetComponent<DynamicObjectInterface>();
  // A door object without the interface counts as unlocked, just like a missing door.
  return door && door->useType == Type_Use::Locked;
}

void EndGameTrigger::OnTriggerEnter(lb::Collider& other) {
  // Tested on entry only, so a door unlocked while the player is already inside takes effect at
  // the next entry.
  if (!player_volume::IsPlayerTagged(other) || ExitLocked()) return;
  if (!GameManagerInterface::instance) {
    lb::Log::Error("EndGameTrigger: no game manager to show the completion screen");
    return;
  }
  // Set only once a manager is known to exist, so it stays false after the error above.
  completed = true;
  GameManagerInterface::instance->ShowCompletePanel();
}
