/*
 * Turns the player's entry into the volume into a request for the completion screen, unless
 * ExitLocked refuses it.
 */
#include "world/EndGameTrigger.h"

#include "game/GameManagerFace.h"
#include "platform/core/Log.h"
#include "world/DynamicObjectFace.h"
#include "world/PlayerVolume.h"

void EndGameTrigger::Reflect(lb::ComponentTypeBuilder<EndGameTrigger>& b) {
  b.Field("completed", &EndGameTrigger::completed);
}

void EndGameTrigger::Start() {
  if (!exitDoor) lb::Log::Warning("EndGameTrigger: no exit door on " + gameObject().name() + ", the exit is open");
}

bool EndGameTrigger::ExitLocked() const {
  if (!exitDoor) return false;
  const auto* door = exitDoor->GetComponent<DynamicObjectFace>();
  // Jammed does not count as locked here; only Locked holds the player in.
  return door && door->useType == Type_Use::Locked;
}

void EndGameTrigger::OnTriggerEnter(lb::Collider& other) {
  if (!player_volume::IsPlayerTagged(other) || ExitLocked()) return;
  if (!GameManagerFace::instance) {
    lb::Log::Error("EndGameTrigger: no game manager to show the completion screen");
    return;
  }
  // Set only once a game manager is found, so it stays false when no screen could be asked for.
  completed = true;
  GameManagerFace::instance->ShowCompletePanel();
}
