#pragma once
// A simple animated door opened and closed by a key press (PlayerOpenDoor), separate from the
// building's interactive doors. Its state machine on the same object has the bool "IsOpen".
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lb {
class Animator;
}  // namespace lb

class Door : public lb::Component {
  LB_COMPONENT(Door)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Door>& b);

  // Authored starting state; afterwards it follows every toggle (true = open).
  bool IsOpenOnStart = false;
  lb::Ref<lb::Animator> animator;  // on this object when not set

  void ToggleDoor();

  void Start() override;
};
