#pragma once
// The authored input map: the binding names in display order with their default keys, and whether
// hand-edited config values are reset to the defaults at every start-up. Stored as JSON:
//   { "RewriteConfig": false, "inputMap": [ { "InputName": "Use", "DefaultKey": "E" }, ... ] }
#include <optional>
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/storage/Json.h"

struct InputMaper {
  std::string InputName;
  lb::KeyCode DefaultKey = lb::KeyCode::None;
};

struct InputScriptable {
  bool RewriteConfig = false;
  std::vector<InputMaper> inputMap;

  // Parses the JSON form. Unknown key names, missing names and wrong types are errors: the result
  // is empty and `error` says what and where.
  static std::optional<InputScriptable> FromJson(const lb::Json& json, std::string& error);
  // Reads and parses a file; logs a clear error and returns empty when it is missing or corrupt.
  static std::optional<InputScriptable> Load(const std::string& path);
};
