// The difficulty table reader, as a modder's difficulty.json reaches it: JSON text, then the
// table's own checks. Any bytes end in a table: Practice without her, Normal without changes,
// and every knob a mode sets within that knob's range; a fault is reported.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Difficulty.h"
#include "platform/storage/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lb::DataReader reader =
      lb::DataReader::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "difficulty.json");
  if (!reader.ok()) {
    if (reader.TakeReport().empty()) __builtin_trap();
    return 0;
  }
  const difficulty::Table table = difficulty::ReadTable(reader.Root());
  if (table.of(GameMode::Practice).stalker) __builtin_trap();
  for (const auto& value : table.of(GameMode::Normal).set)
    if (value) __builtin_trap();
  for (const auto& mode : table.modes) {
    for (const difficulty::KnobInfo& k : difficulty::Knobs()) {
      const auto& v = mode[k.knob];
      if (v && !(*v >= k.min && *v <= k.max)) __builtin_trap();
    }
  }
  reader.TakeReport();
  return 0;
}
