/*
 * Answers the Interact message with a single run of clip and sound, latched by isInteracted.
 */
#include "world/InteractAnimation.h"

#include "interfaces/WorldMessages.h"
#include "platform/animation/Animation.h"
#include "world/WorldSounds.h"

void InteractAnimation::Reflect(lb::ComponentTypeBuilder<InteractAnimation>& b) {
  b.Field("Animation", &InteractAnimation::Animation);
  b.Field("animationSpeed", &InteractAnimation::animationSpeed);
  b.Field("AnimationAudio", &InteractAnimation::AnimationAudio);
  b.Field("isInteracted", &InteractAnimation::isInteracted);
  b.Message(world_msg::Interact, &InteractAnimation::Interact);
}

void InteractAnimation::Interact() {
  if (isInteracted) return;
  // Latched before the lookups, so a missing object or clip player still uses up the one run, and
  // the sound plays regardless.
  isInteracted = true;
  if (AnimationObject) {
    if (auto* player = AnimationObject->GetComponent<lb::Animation>()) {
      // The speed belongs to the clip's state, which is null when the player has no such clip.
      if (lb::AnimationState* state = player->GetState(Animation)) state->speed = animationSpeed;
      player->Play(Animation);
    }
  }
  world_sounds::PlayAt(engine(), world_sounds::Find(engine(), AnimationAudio), transform().position(), 0.75f);
}
