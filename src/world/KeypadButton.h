#pragma once
// One key of the keypad: 0..9 a digit, 10 delete, 11 enter. Used, it types into the keypad on its
// parent while that keypad has not granted access.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Keypad;

class KeypadButton : public lb::Component {
  LB_COMPONENT(KeypadButton)

 public:
  int number = 0;
  lb::Ref<Keypad> keypad;  // at start, the Keypad on the parent

  void Start() override;
  void UseObject(bool);

  static void Reflect(lb::ComponentTypeBuilder<KeypadButton>& b);
};
