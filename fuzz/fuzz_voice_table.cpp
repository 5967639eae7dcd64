// Her voice table, as a modder's file reaches it: JSON text, then the table's own checks over the
// English one. Any bytes end in a table whose sets all keep their required lengths and limits, and
// whose voice is a plain name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/JsonFile.h"
#include "stalker/VelmoraVoiceTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lb::Json json;
  std::string error;
  if (!lb::JsonFile::Parse(text, json, error)) return 0;
  VelmoraVoiceTable english;
  for (int i = 0; i < kVoiceSetCount; ++i) {
    const int count = InfoOf(static_cast<VoiceSet>(i)).fixedLength;
    english.lines[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(count > 0 ? count : 1), "...");
  }
  std::vector<std::string> problems;
  const VelmoraVoiceTable table = VelmoraVoiceTable::Parse(json, english, problems);
  // The voice is a name the speech engine looks up, never a path it would open.
  if (table.speech.empty() || table.speech.size() >= 32 || table.speech.find_first_of("/.\\") != std::string::npos)
    __builtin_trap();
  for (int i = 0; i < kVoiceSetCount; ++i) {
    const auto& lines = table.lines[static_cast<std::size_t>(i)];
    const int fixed = InfoOf(static_cast<VoiceSet>(i)).fixedLength;
    if (lines.empty() || (fixed > 0 && static_cast<int>(lines.size()) != fixed)) __builtin_trap();
    for (const std::string& line : lines)
      if (line.empty() || line.size() > VelmoraVoiceTable::kMaxLineBytes) __builtin_trap();
  }
  return 0;
}
