/*
 * Forwards each clip event from the model to its parent object under the same message; without a
 * parent the event is dropped.
 */
#include "inventory/HeldItemEventRelay.h"

#include "inventory/HeldItemMessages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void HeldItemEventRelay::Reflect(lb::ComponentTypeBuilder<HeldItemEventRelay>& b) {
  b.Message(held_event::Event_FlashlightOn, &HeldItemEventRelay::FlashlightOn);
  b.Message(held_event::BlowOut_Event, &HeldItemEventRelay::BlowOut);
}

void HeldItemEventRelay::FlashlightOn() {
  // Sent to the parent, because sending it to this object would call this handler again.
  if (lb::Transform* parent = transform().parent()) parent->gameObject().SendMessage(held_event::Event_FlashlightOn);
}

void HeldItemEventRelay::BlowOut() {
  if (lb::Transform* parent = transform().parent()) parent->gameObject().SendMessage(held_event::BlowOut_Event);
}
