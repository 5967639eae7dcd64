#pragma once
// A thing a scare volume sets off when the player passes (a TriggerEvent whose event calls Scare):
// a body resting on a shelf or a ledge drops (its rigid body let go: dynamic, with gravity, and
// pushed once by `push`), and `scareSound` plays where it is, at `volume`. Something without a
// rigid body only sounds (a whisper in the dark). It happens once; `fired` tells the dump.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/MessageDef.h"
#include "platform/core/Vector3.h"

namespace scare_msg {
LB_MESSAGE(Scare, void);
}  // namespace scare_msg

class ScareProp : public lb::Component {
  LB_COMPONENT(ScareProp)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ScareProp>& b);

  std::string scareSound;  // clip name, optional
  float volume = 1.0f;
  lb::Vector3 push;  // newton-seconds, world space, applied once as it drops
  bool fired = false;

  void Scare();
};
