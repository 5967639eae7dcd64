/*
 * Passes a use of this key on to its Keypad as a number, until access is granted.
 */
#include "world/KeypadButton.h"

#include "interfaces/WorldMessages.h"
#include "world/Keypad.h"

void KeypadButton::Reflect(lb::ComponentTypeBuilder<KeypadButton>& b) {
  b.Field("number", &KeypadButton::number);
  b.Field("keypad", &KeypadButton::keypad);
  b.Message(world_msg::UseObject, &KeypadButton::UseObject);
}

void KeypadButton::Start() {
  if (keypad) return;
  if (const lb::Transform* parent = transform().parent()) keypad = parent->gameObject().GetComponent<Keypad>();
}

void KeypadButton::UseObject(bool) {
  // Covers a use that comes before Start; without a keypad on the parent the press is dropped.
  if (!keypad) Start();
  if (keypad && !keypad->m_accessGranted) keypad->InsertCode(number);
}
