/*
 * Turns an input map from JSON into an InputScriptable, rejecting the whole map at the first entry
 * that does not fit. Load resolves the path, reads the file and hands the JSON to FromJson;
 * FromJson only fills `error`, and Load is the one that logs it.
 */
#include "player/InputScriptable.h"

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFile.h"

std::optional<InputScriptable> InputScriptable::FromJson(const lb::Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the input map must be a JSON object";
    return std::nullopt;
  }
  InputScriptable map;
  // Optional: without the key the struct's default, false, stands, but a present value of the
  // wrong type is an error.
  if (auto it = json.find("RewriteConfig"); it != json.end()) {
    if (!it->is_boolean()) {
      error = "\"RewriteConfig\" must be true or false";
      return std::nullopt;
    }
    map.RewriteConfig = it->get<bool>();
  }
  auto list = json.find("inputMap");
  if (list == json.end() || !list->is_array()) {
    error = "\"inputMap\" must be an array";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const lb::Json& entry = (*list)[i];
    const std::string where = "inputMap[" + std::to_string(i) + "]";
    // The order of the tests matters: `entry` is const, so [] must not be reached for a key that
    // `contains` has not confirmed.
    if (!entry.is_object() || !entry.contains("InputName") || !entry["InputName"].is_string() ||
        entry["InputName"].get<std::string>().empty()) {
      error = where + " needs a non-empty \"InputName\" text";
      return std::nullopt;
    }
    InputMaper m;
    m.InputName = entry["InputName"].get<std::string>();
    if (!entry.contains("DefaultKey") || !entry["DefaultKey"].is_string() ||
        !lb::ParseKeyCode(entry["DefaultKey"].get<std::string>(), m.DefaultKey)) {
      error = where + " (" + m.InputName + ") has no valid \"DefaultKey\" key name";
      return std::nullopt;
    }
    // Appending keeps the file's order, repeated names included; an empty array gives an empty but
    // valid map.
    map.inputMap.push_back(std::move(m));
  }
  return map;
}

std::optional<InputScriptable> InputScriptable::Load(const std::string& path) {
  const std::string full = lb::AssetPaths::Resolve(path);
  lb::Json json;
  std::string error;
  if (!lb::JsonFile::Read(full, json, error)) {
    lb::Log::Error("Input map cannot be read: " + error);
    return std::nullopt;
  }
  auto map = FromJson(json, error);
  if (!map) lb::Log::Error("Input map " + full + ": " + error);
  return map;
}
