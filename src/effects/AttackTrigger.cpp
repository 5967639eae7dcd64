/*
 * Keeps a presence flag that is renewed by stay events, cleared by exit, and forced off in Update
 * while disabled.
 */
#include "effects/AttackTrigger.h"

#include "effects/PlayerVolume.h"

void AttackTrigger::Reflect(lb::ComponentTypeBuilder<AttackTrigger>& b) {
  b.Field("PlayerInTrigger", &AttackTrigger::PlayerInTrigger);
  b.Field("Enabled", &AttackTrigger::Enabled);
}

void AttackTrigger::Update() {
  if (!Enabled) PlayerInTrigger = false;
}

void AttackTrigger::OnTriggerStay(lb::Collider& other) {
  // Set on stay, not on entry, so the flag comes back after re-enabling without the player having
  // to leave first.
  if (Enabled && player_volume::IsPlayerTagged(other)) PlayerInTrigger = true;
}

void AttackTrigger::OnTriggerExit(lb::Collider& other) {
  if (player_volume::IsPlayerTagged(other)) PlayerInTrigger = false;
}
