/*
 * Sends a list of messages on player entry, with isPlayed as the saved latch that an exit in
 * MoreTimes mode releases.
 */
#include "effects/TriggerEvent.h"

#include "effects/PlayerVolume.h"

void TriggerEvent::Reflect(lb::ComponentTypeBuilder<TriggerEvent>& b) {
  b.Field("Mode", &TriggerEvent::Mode);
  b.SaveField("isPlayed", &TriggerEvent::isPlayed);
}

void TriggerEvent::OnTriggerEnter(lb::Collider& other) {
  if (isPlayed || !player_volume::IsPlayerTagged(other)) return;
  isPlayed = true;
  ++timesRaised;
  // The loop walks the live list, so a receiver must not add or remove calls in triggerEvent while
  // handling its message.
  for (const SceneEventCall& call : triggerEvent) {
    if (call.target) call.target->SendMessage(call.message);
  }
}

void TriggerEvent::OnTriggerExit(lb::Collider& other) {
  if (Mode == modes::MoreTimes && player_volume::IsPlayerTagged(other)) isPlayed = false;
}
