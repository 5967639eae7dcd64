/*
 * Decides the device in use from the newest key press or stick movement and remembers it between
 * frames. One process-wide record holds engine, frame and device; a frame with no input keeps the
 * previous device, and wanted touch controls are answered without changing the record.
 */
#include "bindings/InputDevice.h"

#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

struct Seen {
  const lb::Engine* engine = nullptr;
  long long frame = -1;
  InputDevice device = InputDevice::KeyboardMouse;
};

Seen& seen() {
  static Seen s;
  return s;
}

// Past half deflection in either direction counts: 0.3 changes nothing, -0.6 selects the gamepad.
bool StickMoved(const lb::Input& input) {
  for (std::string_view axis :
       {lb::Input::JoystickLeftX, lb::Input::JoystickLeftY, lb::Input::JoystickRightX, lb::Input::JoystickRightY})
    if (std::abs(input.GetAxis(axis)) > 0.5f) return true;
  return false;
}

}  // namespace

bool IsGamepadKey(lb::KeyCode key) { return std::string_view(lb::KeyCodeName(key)).starts_with("Joystick"); }

InputDevice CurrentInputDevice(const lb::Engine& engine) {
  Seen& s = seen();
  const lb::Input* in = engine.TryGet<lb::Input>();
  if (!in) return InputDevice::KeyboardMouse;
  const lb::Input& input = *in;
  if (input.touchControlsWanted()) return InputDevice::Touch;
  const long long frame = engine.time().frameCount;
  if (s.engine == &engine && s.frame == frame) return s.device;
  // Another engine (a new run, a test) starts again from the keyboard.
  if (s.engine != &engine || frame < s.frame) s.device = InputDevice::KeyboardMouse;
  s.engine = &engine;
  s.frame = frame;
  // A key press outranks the sticks, so a keyboard key pressed while a stick is held gives
  // KeyboardMouse for that frame.
  const lb::KeyCode down = input.FirstKeyDown();
  if (down != lb::KeyCode::None)
    s.device = IsGamepadKey(down) ? InputDevice::Gamepad : InputDevice::KeyboardMouse;
  else if (StickMoved(input))
    s.device = InputDevice::Gamepad;
  return s.device;
}
