/*
 * Turns a message into a single clip start. PlayAnimation passes once and is then latched by
 * isPlayed; if clean-up is wanted, it leaves DestroyWhenIdle waiting as a coroutine, which ends in
 * either a message or the destruction of the object.
 */
#include "effects/AnimationPlayEvent.h"

#include "effects/WorldEffectsMessages.h"
#include "platform/animation/AnimationState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void AnimationPlayEvent::Reflect(lb::ComponentTypeBuilder<AnimationPlayEvent>& b) {
  b.Field("animationName", &AnimationPlayEvent::animationName);
  b.Field("wrapMode", &AnimationPlayEvent::wrapMode);
  b.Field("destroyAfterPlay", &AnimationPlayEvent::destroyAfterPlay);
  b.Field("sendMessageDestroy", &AnimationPlayEvent::sendMessageDestroy);
  b.Field("isPlayed", &AnimationPlayEvent::isPlayed);
  b.Message(world_effects_msg::PlayAnimation, &AnimationPlayEvent::PlayAnimation);
}

void AnimationPlayEvent::PlayAnimation() {
  if (isPlayed) return;
  // Latched before the player is checked, so a call that finds no player also uses up the one
  // play.
  isPlayed = true;
  if (!m_animation) {
    lb::Log::Error("AnimationPlayEvent: no animation player on " + gameObject().name());
    return;
  }
  if (lb::AnimationState* state = m_animation->GetState(animationName))
    state->wrapMode = static_cast<lb::WrapMode>(static_cast<int>(wrapMode));
  m_animation->Play(animationName);
  if (destroyAfterPlay) StartCoroutine(DestroyWhenIdle());
}

lb::Routine AnimationPlayEvent::DestroyWhenIdle() {
  // The wait is on the player as a whole, and a player that has gone away ends it too.
  co_await lb::WaitWhile{[this] { return m_animation && m_animation->isPlaying(); }};
  if (sendMessageDestroy) {
    if (sendMessageObject) sendMessageObject->SendMessage(world_effects_msg::DestroyEvent);
  } else {
    engine().Destroy(&gameObject());
  }
}
