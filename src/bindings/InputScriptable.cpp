/*
 * Turns the input map's JSON into an InputScriptable, or into nothing plus a message naming what
 * was wrong. Bindings are parsed before routes, because a route may name only a binding the map
 * already holds. Parsing stops at the first problem and the partly filled map is dropped, so a
 * caller gets a whole map or none. Load adds the file reading and hands a parse error to the
 * reader.
 */
#include "bindings/InputScriptable.h"

#include <set>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"

namespace {

// A text member of `entry`: false when present but not text, or missing while `required`.
bool ReadText(const lb::Json& entry, const char* member, bool required, std::string& out) {
  auto it = entry.find(member);
  if (it == entry.end()) return !required;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  // Empty text fails a required member but passes an optional one, so an optional "" reads the
  // same as an absent member.
  return !required || !out.empty();
}

// A key-name member of `entry`; a missing optional one leaves `out` at None.
bool ReadKey(const lb::Json& entry, const char* member, bool required, lb::KeyCode& out) {
  std::string name;
  if (!ReadText(entry, member, required, name)) return false;
  // An empty name gets this far only for an optional member, since ReadText has already refused a
  // required one; `out` then keeps the caller's value.
  return name.empty() ? !required : lb::ParseKeyCode(name, out);
}

// Appends entries in file order, each one after its checks have passed, so the repeated-name test
// compares an entry with earlier ones and not with itself.
bool ParseEntries(const lb::Json& list, InputScriptable& map, std::string& error) {
  std::set<lb::KeyCode> used;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const lb::Json& entry = list[i];
    const std::string where = "inputMap[" + std::to_string(i) + "]";
    InputMaper m;
    if (!entry.is_object() || !ReadText(entry, "InputName", true, m.InputName)) {
      error = where + " needs a non-empty \"InputName\" text";
      return false;
    }
    if (!ReadKey(entry, "DefaultKey", true, m.DefaultKey)) {
      error = where + " (" + m.InputName + ") has no valid \"DefaultKey\" key name";
      return false;
    }
    if (!ReadKey(entry, "AltKey", false, m.AltKey)) {
      error = where + " (" + m.InputName + ") has an \"AltKey\" that is not a key name";
      return false;
    }
    if (map.Find(m.InputName)) {
      error = where + " repeats the binding name " + m.InputName;
      return false;
    }
    // One key standing for two bindings would press both; None may repeat (unbound).
    for (lb::KeyCode key : {m.DefaultKey, m.AltKey}) {
      // Default and alt keys share one set, so a clash is found across the two roles: if one entry
      // has Space as DefaultKey, a later entry with Space as AltKey is refused.
      if (key != lb::KeyCode::None && !used.insert(key).second) {
        error = where + " (" + m.InputName + ") uses the key " + std::string(lb::KeyCodeName(key)) +
                " that an earlier entry already uses";
        return false;
      }
    }
    map.inputMap.push_back(std::move(m));
  }
  return true;
}

// A route member naming a binding: required, and the map must have it.
bool ReadBindingName(const lb::Json& entry, const char* member, bool required, const InputScriptable& map,
                     std::string& out) {
  if (!ReadText(entry, member, required, out)) return false;
  // An empty optional name is accepted and leaves that side of the route without a binding;
  // InputController::GetInput later answers None for it, so an axis can have a key in one
  // direction only.
  return out.empty() || map.Find(out) != nullptr;
}

bool ParseRoutes(const lb::Json& json, InputScriptable& map, std::string& error) {
  if (auto it = json.find("touchButtons"); it != json.end()) {
    if (!it->is_array()) {
      error = "\"touchButtons\" must be an array";
      return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const lb::Json& entry = (*it)[i];
      TouchButtonRoute r;
      // The presence of "Key" picks the route's kind, and "Input" is then not read. A fixed key is
      // stored as a code, while a binding is stored by name so that InputController::RouteKeys can
      // look up its current key after a rebind.
      const bool fixedKey = entry.is_object() && entry.contains("Key");
      if (!entry.is_object() || !ReadText(entry, "Button", true, r.Button) ||
          (fixedKey ? !ReadKey(entry, "Key", true, r.Key) : !ReadBindingName(entry, "Input", true, map, r.Input))) {
        error = "touchButtons[" + std::to_string(i) +
                "] needs a \"Button\" name and an \"Input\" the map has (or a \"Key\" name)";
        return false;
      }
      map.touchButtons.push_back(std::move(r));
    }
  }
  if (auto it = json.find("touchAxes"); it != json.end()) {
    if (!it->is_array()) {
      error = "\"touchAxes\" must be an array";
      return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const lb::Json& entry = (*it)[i];
      TouchAxisRoute r;
      if (!entry.is_object() || !ReadText(entry, "Axis", true, r.Axis) ||
          !ReadBindingName(entry, "Positive", false, map, r.Positive) ||
          !ReadBindingName(entry, "Negative", false, map, r.Negative) ||
          !ReadText(entry, "RawAxis", false, r.RawAxis)) {
        error = "touchAxes[" + std::to_string(i) +
                "] needs an \"Axis\" name; \"Positive\" and \"Negative\" must name bindings the map has";
        return false;
      }
      map.touchAxes.push_back(std::move(r));
    }
  }
  return true;
}

}  // namespace

// The pointer refers into inputMap, so adding an entry can invalidate it; the parsers here only
// test it for null.
const InputMaper* InputScriptable::Find(const std::string& name) const {
  for (const InputMaper& m : inputMap) {
    if (m.InputName == name) return &m;
  }
  return nullptr;
}

std::optional<InputScriptable> InputScriptable::FromJson(const lb::Json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the input map must be a JSON object";
    return std::nullopt;
  }
  InputScriptable map;
  // An absent "RewriteConfig" keeps the member's initial value, but one of the wrong type rejects
  // the whole map.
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
  if (!ParseEntries(*list, map, error) || !ParseRoutes(json, map, error)) return std::nullopt;
  return map;
}

std::optional<InputScriptable> InputScriptable::Load(const std::string& path) {
  lb::DataReader reader(lb::AssetPaths::Resolve(path), "Input map");
  if (!reader.ok()) return std::nullopt;  // the reader logs why
  std::string error;
  auto map = FromJson(reader.document(), error);
  if (!map) reader.Root().Problem(error);
  return map;
}
