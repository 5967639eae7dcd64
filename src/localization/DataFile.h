#pragma once
// Reading an authored JSON table from disk (languages, graphics presets) with a size cap: the
// files are small, and one that is far larger than any we ship is refused before it is read, so a
// hostile or corrupt file cannot make the game spend memory or time on it.
#include <cstddef>
#include <string>

#include "platform/storage/Json.h"

namespace DataFile {

// Resolves `path` (relative to the asset folder, or absolute), checks that it exists and holds at
// most `maxBytes`, and parses it. On failure returns false and fills `error` with a sentence that
// starts with the resolved path.
bool ReadJson(const std::string& path, std::size_t maxBytes, lb::Json& out, std::string& error);

}  // namespace DataFile
