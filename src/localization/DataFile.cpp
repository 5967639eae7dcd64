/*
 * Turns a path into parsed JSON through a chain of checks, each ending in false and a message when
 * it fails: the resolved path must name a regular file, its size must fit the cap, and only then
 * is the text read and parsed.
 */
#include "localization/DataFile.h"

#include <filesystem>
#include <system_error>

#include "platform/core/AssetPaths.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"

namespace DataFile {

bool ReadJson(const std::string& path, std::size_t maxBytes, lb::Json& out, std::string& error) {
  const std::string resolved = lb::AssetPaths::Resolve(path);
  std::error_code ec;
  // The error_code overload reports trouble without throwing. A directory fails this test too,
  // with the same message as a missing file.
  if (!std::filesystem::is_regular_file(resolved, ec)) {
    error = resolved + ": no such file";
    return false;
  }
  const auto bytes = std::filesystem::file_size(resolved, ec);
  if (ec) {
    error = resolved + ": cannot read its size (" + ec.message() + ")";
    return false;
  }
  if (bytes > maxBytes) {
    error = resolved + ": " + std::to_string(bytes) + " bytes, more than the " + std::to_string(maxBytes) +
            " such a file may hold; refused unread";
    return false;
  }
  std::string text;
  std::string why;
  if (!lb::FileSystem::ReadAllText(resolved, text, why)) {
    error = resolved + ": " + why;
    return false;
  }
  if (!lb::JsonFile::Parse(text, out, why)) {
    error = resolved + ": " + why;
    return false;
  }
  return true;
}

}  // namespace DataFile
