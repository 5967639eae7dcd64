/*
 * Plays another object's animation, and a sound at that object, when a player-tagged collider
 * first enters, with isPlayed as the saved guard.
 */
#include "effects/TriggerAnimation.h"

#include "effects/PlayerVolume.h"
#include "platform/animation/Animation.h"

void TriggerAnimation::Reflect(lb::ComponentTypeBuilder<TriggerAnimation>& b) {
  b.Field("AnimationSound", &TriggerAnimation::AnimationSound);
  b.Field("Volume", &TriggerAnimation::Volume);
  b.SaveField("isPlayed", &TriggerAnimation::isPlayed);
}

void TriggerAnimation::OnTriggerEnter(lb::Collider& other) {
  if (isPlayed || !player_volume::IsPlayerTagged(other)) return;
  isPlayed = true;
  if (!AnimationObject) return;
  // The sound does not depend on the animation: an object without an Animation still gets its clip
  // played.
  if (auto* animation = AnimationObject->GetComponent<lb::Animation>()) animation->Play();
  player_volume::PlayAt(engine(), AnimationSound, AnimationObject->transform().position(), Volume, "TriggerAnimation");
}
