#pragma once
// The authored input map: the binding names in display order with their default keys, whether
// hand-edited config values are reset to the defaults at every start-up, and which named buttons
// and axes of the touch controls the bound keys also drive. Stored as JSON:
//   { "RewriteConfig": false,
//     "inputMap": [ { "InputName": "Use", "DefaultKey": "E", "AltKey": "JoystickButton0" }, ... ],
//     "touchButtons": [ { "Button": "Sprint", "Input": "Run" }, ... ],
//     "touchAxes": [ { "Axis": "Vertical", "Positive": "Forward", "Negative": "Backward",
//                      "RawAxis": "Joystick Left Y" }, ... ] }
// "AltKey", "touchButtons", "touchAxes" and "RawAxis" are optional.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/storage/Json.h"

struct InputMaper {
  std::string InputName;
  lb::KeyCode DefaultKey = lb::KeyCode::None;
  // A second key that also stands for the binding, fixed by the map (the config file and the
  // rebind flow change only the first): the gamepad button of an action, or an arrow key of a
  // move. None for none.
  lb::KeyCode AltKey = lb::KeyCode::None;
};

// The named touch button `Button` is also pressed by the key (and alt key) of binding `Input`.
struct TouchButtonRoute {
  std::string Button;
  std::string Input;
  // Instead of a binding, a fixed key (a mouse button for the quick-time escape, which no binding
  // holds); None when the route names a binding.
  lb::KeyCode Key = lb::KeyCode::None;
};

// The named touch axis `Axis` also moves +1 by the keys of binding `Positive`, -1 by those of
// `Negative`, and by the raw axis `RawAxis` (a gamepad stick; empty for none).
struct TouchAxisRoute {
  std::string Axis;
  std::string Positive;
  std::string Negative;
  std::string RawAxis;
};

struct InputScriptable {
  bool RewriteConfig = false;
  std::vector<InputMaper> inputMap;
  std::vector<TouchButtonRoute> touchButtons;
  std::vector<TouchAxisRoute> touchAxes;

  // Parses the JSON form. Unknown key names, missing names, wrong types, a key used twice (as a
  // default or alt key) and routes naming a binding the map lacks are errors: the result is empty
  // and `error` says what and where.
  static std::optional<InputScriptable> FromJson(const lb::Json& json, std::string& error);
  // Reads and parses a file; logs a clear error and returns empty when it is missing or corrupt.
  static std::optional<InputScriptable> Load(const std::string& path);

  // The map entry named `name`, or null.
  const InputMaper* Find(const std::string& name) const;
};
