/*
 * Turns messages into changes of the Light beside it, with Set as the one path that both switches
 * and counts.
 */
#include "world/EventLight.h"

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

void EventLight::Reflect(lb::ComponentTypeBuilder<EventLight>& b) {
  b.Message(event_light_msg::LightOn, &EventLight::LightOn);
  b.Message(event_light_msg::LightOff, &EventLight::LightOff);
}

// An object without a Light reads as off.
bool EventLight::IsOn() const {
  const auto* light = gameObject().GetComponent<lb::Light>();
  return light && light->enabled();
}

void EventLight::Set(bool on) {
  auto* light = gameObject().GetComponent<lb::Light>();
  if (!light || light->enabled() == on) return;
  light->SetEnabled(on);
  ++switches;
}
