// The --script reader: the line parser, then the checks every run applies to its events. Whatever
// the bytes, both end in events or an error naming a line; an accepted script holds only events
// the game can take (known names, values in range).
#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/CommandLine.h"
#include "app/ScriptFile.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lb::InputScriptResult parsed = lb::InputScript::Parse(text);
  if (!parsed.ok()) {
    if (!parsed.events.empty() || parsed.error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
  }
  if (!app::CheckScript(text, parsed.events).empty()) return 0;
  double last = 0.0;
  for (const lb::InputEvent& e : parsed.events) {
    if (!std::isfinite(e.time) || e.time < last || e.time > app::MaxRunSeconds) __builtin_trap();
    if (!std::isfinite(e.value) || std::fabs(e.value) > app::MaxLookAxis) __builtin_trap();
    if (!(std::fabs(e.x) <= app::MaxPointerPixels && std::fabs(e.y) <= app::MaxPointerPixels)) __builtin_trap();
    last = e.time;
  }
  return 0;
}
