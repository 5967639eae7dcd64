#pragma once
// A light a scene event switches (a lever's up and down events): LightOn and LightOff enable and
// disable the Light on this object. Both may be sent on every frame; only a change counts.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/MessageDef.h"

namespace event_light_msg {
LB_MESSAGE(LightOn, void);
LB_MESSAGE(LightOff, void);
}  // namespace event_light_msg

class EventLight : public lb::Component {
  LB_COMPONENT(EventLight)

 public:
  static void Reflect(lb::ComponentTypeBuilder<EventLight>& b);

  int switches = 0;  // times it changed, for the dump

  bool IsOn() const;
  void LightOn() { Set(true); }
  void LightOff() { Set(false); }

 private:
  void Set(bool on);
};
