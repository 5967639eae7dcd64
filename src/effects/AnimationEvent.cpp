/*
 * Relays a call name to scene objects: every entry with that name sends its own message, and
 * entries without an object are skipped.
 */
#include "effects/AnimationEvent.h"

#include "effects/WorldEffectsMessages.h"

void AnimationEvent::Reflect(lb::ComponentTypeBuilder<AnimationEvent>& b) {
  b.Message(world_effects_msg::SendEvent, &AnimationEvent::SendEvent);
}

void AnimationEvent::SendEvent(const std::string& CallName) {
  for (const AnimEvents& e : AnimationEvents) {
    if (e.EventCallName == CallName && e.EventObject) e.EventObject->SendMessage(e.EventToSend);
  }
}
