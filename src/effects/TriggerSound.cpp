/*
 * Plays one sound when the player's body enters, disabling its own collider first so that later
 * entries do not repeat it.
 */
#include "effects/TriggerSound.h"

#include "effects/PlayerVolume.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void TriggerSound::Reflect(lb::ComponentTypeBuilder<TriggerSound>& b) { b.Field("m_Sound", &TriggerSound::m_Sound); }

void TriggerSound::OnTriggerEnter(lb::Collider& other) {
  if (!player_volume::IsPlayerBody(other)) return;
  if (auto* own = gameObject().GetComponent<lb::Collider>()) own->SetEnabled(false);
  fired = true;
  player_volume::PlayAt(engine(), m_Sound, transform().position(), 1.0f, "TriggerSound");
}
