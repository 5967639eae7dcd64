// The input map reader, as a modder's InputMap.json reaches it: JSON text, then the map's own
// checks. Any bytes end in a map or an error: an accepted map names each binding once, gives each
// key to one binding at most, and routes touch buttons and axes only to bindings it holds.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "bindings/InputScriptable.h"
#include "platform/storage/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lb::DataReader reader =
      lb::DataReader::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "InputMap.json");
  if (!reader.ok()) {
    if (reader.TakeReport().empty()) __builtin_trap();
    return 0;
  }
  std::string error;
  const std::optional<InputScriptable> map = InputScriptable::FromJson(reader.document(), error);
  if (!map) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  std::set<std::string> names;
  std::set<lb::KeyCode> keys;
  for (const InputMaper& m : map->inputMap) {
    if (m.InputName.empty() || !names.insert(m.InputName).second) __builtin_trap();
    for (lb::KeyCode key : {m.DefaultKey, m.AltKey})
      if (key != lb::KeyCode::None && !keys.insert(key).second) __builtin_trap();
  }
  for (const TouchButtonRoute& r : map->touchButtons)
    if (r.Key == lb::KeyCode::None && !map->Find(r.Input)) __builtin_trap();
  for (const TouchAxisRoute& r : map->touchAxes)
    if ((!r.Positive.empty() && !map->Find(r.Positive)) || (!r.Negative.empty() && !map->Find(r.Negative)))
      __builtin_trap();
  return 0;
}
