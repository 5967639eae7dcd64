// The config reader: parse, write, parse again. Whatever the bytes, the second read of the written
// text gives back exactly what the first read kept (line breaks inside values become spaces), in
// both the normal and the compact form.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/ConfigManager.h"

using Halvarn::Configuration::FormatConfig;
using Halvarn::Configuration::ParseConfig;
using Halvarn::Configuration::Sections;

namespace {

// What a write keeps of a value: a carriage return inside a line is written as a space.
std::string Written(const std::string& value) {
  std::string out = value;
  for (char& c : out)
    if (c == '\r') c = ' ';
  return out;
}

bool SameAsWritten(const Sections& read, const Sections& reread) {
  if (read.size() != reread.size()) return false;
  auto other = reread.begin();
  for (const auto& [name, keys] : read) {
    if (other->first != name || other->second.size() != keys.size()) return false;
    auto otherKey = other->second.begin();
    for (const auto& [key, value] : keys) {
      if (otherKey->first != key || otherKey->second != Written(value)) return false;
      ++otherKey;
    }
    ++other;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Sections read;
  ParseConfig(text, read);
  for (bool compact : {false, true}) {
    Sections reread;
    const auto report = ParseConfig(FormatConfig(read, compact), reread);
    if (report.skippedLines != 0 || !SameAsWritten(read, reread)) __builtin_trap();
  }
  return 0;
}
