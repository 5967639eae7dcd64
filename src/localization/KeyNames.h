#pragma once
// Keys as a player knows them, in the language in force: "E", "Left Shift", "Space", "←", "left
// mouse button", and a gamepad's "A" or "LB". The enumeration's own names ("Mouse0",
// "LeftArrow", "JoystickButton4") are for the settings file; the screens show these.
#include <string>

#include "platform/input/KeyCode.h"

// The shown name of `key`; empty for None.
std::string PlayerKeyName(lb::KeyCode key);

// The gamepad button `key` stands for (any pad, or one pad's), or false for a key that is none.
bool GamepadButtonOf(lb::KeyCode key, lb::GamepadButton& button);
