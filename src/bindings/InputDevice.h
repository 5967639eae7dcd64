#pragma once
// Which hands the player is using now: keyboard and mouse, a gamepad, or the touch screen. The
// screens that name controls (the tutorial, the stab escape's prompt) name them for that device:
// "Left Ctrl", "B", or the touch button's picture. The device is the one that last pressed a key or
// moved a stick; the touch screen wins whenever its controls are wanted.
#include "platform/input/KeyCode.h"

namespace lb {
class Engine;
}

enum class InputDevice { KeyboardMouse, Gamepad, Touch };

// The device in use; looks at this frame's input once per frame (later calls read the result).
InputDevice CurrentInputDevice(const lb::Engine& engine);

// Whether `key` is pressed on a gamepad (a "JoystickButton..." code).
bool IsGamepadKey(lb::KeyCode key);
