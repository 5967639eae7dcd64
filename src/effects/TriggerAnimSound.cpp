/*
 * Reacts once to the player's body by disabling its own collider, then playing the animation and
 * the sound.
 */
#include "effects/TriggerAnimSound.h"

#include "effects/PlayerVolume.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void TriggerAnimSound::Reflect(lb::ComponentTypeBuilder<TriggerAnimSound>& b) {
  b.Field("m_Sound", &TriggerAnimSound::m_Sound);
}

void TriggerAnimSound::OnTriggerEnter(lb::Collider& other) {
  if (!player_volume::IsPlayerBody(other)) return;
  // This is what makes the reaction one-time; fired is recorded but not tested here.
  if (auto* own = gameObject().GetComponent<lb::Collider>()) own->SetEnabled(false);
  fired = true;
  if (auto* animation = gameObject().GetComponent<lb::Animation>()) animation->Play();
  // Checked here because PlayAt returns silently on an empty name, while it logs unknown names
  // itself.
  if (m_Sound.empty()) {
    lb::Log::Error("TriggerAnimSound: Sound not specified for - " + gameObject().name());
    return;
  }
  player_volume::PlayAt(engine(), m_Sound, transform().position(), 1.0f, "TriggerAnimSound");
}
