#include "platform/storage/JsonFile.h"

#include "platform/storage/FileSystem.h"

namespace lb {
namespace {

// Line and column (from 1) of byte `offset` in `text`.
void LineAndColumn(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
  line = 1;
  column = 1;
  const std::size_t end = offset < text.size() ? offset : text.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// The library's message without its "[json.exception.parse_error.101] parse error at line ..:"
// prefix, which repeats what we already say.
std::string Reason(const std::string& what) {
  const std::string marker = ": ";
  const std::size_t at = what.find("syntax error");
  if (at != std::string::npos) return what.substr(at);
  const std::size_t colon = what.rfind(marker);
  return colon == std::string::npos ? what : what.substr(colon + marker.size());
}

}  // namespace

bool JsonFile::Parse(std::string_view text, Json& out, std::string& error) {
  try {
    Json parsed = Json::parse(text.begin(), text.end());
    out = std::move(parsed);
    return true;
  } catch (const Json::parse_error& e) {
    // e.byte is the 1-based position of the offending byte (past the end for truncated text).
    std::size_t line = 1, column = 1;
    LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0, line, column);
    error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + Reason(e.what());
  } catch (const std::exception& e) {
    error = std::string("line 1, column 1: ") + e.what();
  }
  return false;
}

std::string JsonFile::Pretty(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

std::string JsonFile::Compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool JsonFile::Read(const std::string& path, Json& out, std::string& error) {
  std::string text, why;
  if (!FileSystem::ReadAllText(path, text, why)) {
    error = why;
    return false;
  }
  if (!Parse(text, out, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

bool JsonFile::Write(const std::string& path, const Json& value, std::string& error) {
  return FileSystem::AtomicReplace(path, Pretty(value) + "\n", error);
}

}  // namespace lb
