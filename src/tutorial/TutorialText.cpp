/*
 * Composes the tutorial's sentences from localized words and the name of the control that does the
 * job. Hint picks the parts of a line by index; most go through Part, which either attaches a
 * touch picture or asks KeyOf for the key to put in brackets. The movement line is put together
 * separately, because sticks, mouse and four keys do not fit one Binding. No result is kept, so
 * each call reads the bindings as they are at that moment.
 */
#include "tutorial/TutorialText.h"

#include "bindings/InputController.h"
#include "localization/KeyNames.h"
#include "localization/LanguageManager.h"

namespace {

using LM = LanguageManager;

// The name must equal an InputMap's Input exactly; when no entry matches, the default key or pad
// button is used as well.
struct Binding {
  const char* name;
  lb::KeyCode key, pad;  // the defaults, when no bindings are live
};

constexpr Binding kRun{"Run", lb::KeyCode::LeftShift, lb::KeyCode::JoystickButton8};
constexpr Binding kCrouch{"Crouch", lb::KeyCode::C, lb::KeyCode::JoystickButton1};
constexpr Binding kLeanLeft{"LeanLeft", lb::KeyCode::Q, lb::KeyCode::JoystickButton4};
constexpr Binding kLeanRight{"LeanRight", lb::KeyCode::X, lb::KeyCode::JoystickButton5};
constexpr Binding kLight{"Flashlight", lb::KeyCode::F, lb::KeyCode::JoystickButton2};
constexpr Binding kUse{"Use", lb::KeyCode::E, lb::KeyCode::JoystickButton0};
constexpr Binding kInventory{"Inventory", lb::KeyCode::Tab, lb::KeyCode::JoystickButton3};

// The key that does `b` on `device`: the bound key, or the gamepad button the map gives it.
lb::KeyCode KeyOf(const Binding& b, InputDevice device, const InputController* bindings) {
  // A map without inputs is treated like no map at all, so the defaults are named instead of "not
  // bound".
  if (bindings && bindings->HasInputs()) {
    for (const InputMap& m : bindings->InputsList) {
      if (m.Input != b.name) continue;
      if (device != InputDevice::Gamepad) return m.Key;
      // The alternative key is tried first, then the main one, and only a gamepad key is accepted.
      // An action with Key C and AltKey JoystickButton1 gives JoystickButton1; if neither is a
      // gamepad key the result is None, so a pad player is not told to press a keyboard key.
      return IsGamepadKey(m.AltKey) ? m.AltKey : (IsGamepadKey(m.Key) ? m.Key : lb::KeyCode::None);
    }
  }
  return device == InputDevice::Gamepad ? b.pad : b.key;
}

// "Crouch (Left Ctrl)" with keys, "Crouch" beside its picture on touch.
TutorialPart Part(const char* key, const char* english, const Binding& b, TouchIcon icon, InputDevice device,
                  const InputController* bindings) {
  std::string words = LM::Text(key, english);
  // Touch leaves before the key lookup: the picture names the button, and bindings play no part.
  if (device == InputDevice::Touch) return {icon, std::move(words)};
  const lb::KeyCode k = KeyOf(b, device, bindings);
  // None comes from a live entry without a usable key. It gets its own words, so the brackets are
  // never filled with a key that does nothing.
  if (k == lb::KeyCode::None) return {TouchIcon::None, words + " (" + LM::Text("tutorial.unbound", "not bound") + ")"};
  return {TouchIcon::None, words + " (" + PlayerKeyName(k) + ")"};
}

// Used for keyboard and mouse only. The names are listed so that the usual keys read "W A S D"; a
// direction without a key, or whose key has no name, is left out along with its space, so two
// bound directions might read "W A".
std::string MoveKeys(const InputController* bindings) {
  std::string keys;
  for (const char* name : {"Forward", "Left", "Backward", "Right"}) {
    const lb::KeyCode k = bindings && bindings->HasInputs() ? bindings->GetInput(name) : lb::KeyCode::None;
    const std::string shown = k != lb::KeyCode::None ? PlayerKeyName(k) : std::string();
    if (shown.empty()) continue;
    if (!keys.empty()) keys += ' ';
    keys += shown;
  }
  // Reached with an empty list when there are no live bindings or none of the four could be named.
  return keys.empty() ? "W A S D" : keys;
}

}  // namespace

std::string TutorialText::Intro() {
  return LM::Text("tutorial.body",
                  "You are locked in the school at night, and she is looking for you.\n"
                  "Find the keys, restore the power and reach the exit.");
}

std::string TutorialText::CloseLine(InputDevice device) {
  switch (device) {
    case InputDevice::Touch:
      return LM::Text("tutorial.close_touch", "Tap Continue");
    case InputDevice::Gamepad:
      return LM::Text("tutorial.close_pad", "Press A on Continue");
    // Leaves the switch for the shared return below, which also serves a device value without a
    // case of its own.
    case InputDevice::KeyboardMouse:
      break;
  }
  return LM::Text("tutorial.close_keys", "Press Space or Continue");
}

// The cases must cover 0 to kHintCount - 1, because the hint sequence counts up to that constant;
// an index outside them gives an empty list, which shows as a line with no parts. A new hint needs
// both a case and a higher count.
std::vector<TutorialPart> TutorialText::Hint(int index, InputDevice device, const InputController* b) {
  const bool touch = device == InputDevice::Touch, pad = device == InputDevice::Gamepad;
  switch (index) {
    case 0: {
      std::string move = LM::Text("tutorial.move", "Move");
      std::string look = LM::Text("tutorial.look", "Look");
      // These parts carry no picture even on touch, so the words say where on the screen to put
      // the finger.
      if (touch)
        return {{TouchIcon::None, move + ": " + LM::Text("tutorial.touch_stick", "the stick on the left")},
                {TouchIcon::None, look + ": " + LM::Text("tutorial.touch_look", "drag on the right")}};
      if (pad)
        return {{TouchIcon::None, move + " (" + LM::Text("tutorial.left_stick", "left stick") + ")"},
                {TouchIcon::None, look + " (" + LM::Text("tutorial.right_stick", "right stick") + ")"}};
      return {{TouchIcon::None, move + " (" + MoveKeys(b) + ")"},
              {TouchIcon::None, look + " (" + LM::Text("tutorial.mouse", "mouse") + ")"}};
    }
    case 1:
      // The button's picture is passed for every device; Part drops it unless the device is Touch.
      return {Part("tutorial.run", "Run", kRun, ButtonIcon(TouchButtonId::Sprint), device, b),
              Part("tutorial.crouch", "Crouch", kCrouch, ButtonIcon(TouchButtonId::Crouch), device, b)};
    case 2:
      return {Part("tutorial.lean_left", "Lean left", kLeanLeft, ButtonIcon(TouchButtonId::LeanLeft), device, b),
              Part("tutorial.lean_right", "Lean right", kLeanRight, ButtonIcon(TouchButtonId::LeanRight), device, b)};
    case 3:
      return {Part("tutorial.flashlight", "Flashlight", kLight, ButtonIcon(TouchButtonId::Flashlight), device, b),
              Part("tutorial.use", "Use doors, lockers and switches", kUse, ButtonIcon(TouchButtonId::Use), device, b)};
    case 4:
      // Hiding has no binding of its own: the line names the Use key but shows the Hide picture on
      // touch.
      return {Part("tutorial.hide", "Hide in a locker when she comes: open it, step in, close it", kUse,
                   TouchIcon::Hide, device, b)};
    case 5:
      return {Part("tutorial.inventory", "Inventory", kInventory, ButtonIcon(TouchButtonId::Inventory), device, b)};
    default:
      return {};
  }
}
