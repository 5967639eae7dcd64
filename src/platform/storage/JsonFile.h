#pragma once
// Reading and writing the game's JSON (lb::Json: insertion-ordered objects, single-precision
// floats). Nothing here throws: parse errors name the line and column, typed reads name the member
// and the type found, and printing replaces bytes that are not UTF-8 instead of failing.
//
// Every file the game reads can be hostile, so the reader refuses, with an error naming where,
// a NUL byte, text larger than MaxBytes, nesting deeper than MaxDepth and more than MaxEntries members and
// elements in all (the biggest real file, the school layout, is 32 KB with 2,300 entries; the
// deepest, the animation clips, nest 9 levels). Numbers beyond the float range read as the nearest float
// (+-3.4028235e38), and numbers too small for it as 0 or the nearest subnormal, never as an error.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/JsonValues.h"
#include "platform/storage/Json.h"

namespace lb {

class JsonFile {
 public:
  static constexpr std::size_t MaxBytes = 8u << 20;      // 8 MiB of text
  static constexpr int MaxDepth = 64;                    // objects and arrays inside each other
  static constexpr std::size_t MaxEntries = 256u << 10;  // object members plus array elements

  // Parses a whole JSON text. On failure `out` is unchanged and `error` reads
  // "line L, column C: <what went wrong>" (both counted from 1; the column counts bytes). A member
  // named twice keeps its first place and its last value.
  static bool Parse(std::string_view text, Json& out, std::string& error);
  // Two-space indented text, members in insertion order, floats in their shortest form that reads
  // back to the same float (0.1f prints as 0.1), no trailing newline.
  static std::string Pretty(const Json& value);
  // One-line text with no spaces.
  static std::string Compact(const Json& value);

  // Reads and parses a file (refusing one over MaxBytes before reading it); `error` starts with the
  // path.
  static bool Read(const std::string& path, Json& out, std::string& error);
  // Writes Pretty(value) plus a newline through FileSystem::AtomicReplace.
  static bool Write(const std::string& path, const Json& value, std::string& error);
};

// Typed member reads for authored data and saves. `T` is any type FromJson reads (bool, int,
// float, double, text, vectors, quaternions, colours). Returns false and fills `error` (naming the
// member) when `object` is not an object, the member is missing, or it holds another type; `out`
// is then unchanged.
template <class T>
bool ReadMember(const Json& object, std::string_view key, T& out, std::string& error) {
  if (!object.is_object()) {
    error = "expected an object holding \"" + std::string(key) + "\", got " + JsonTypeName(object);
    return false;
  }
  auto it = object.find(key);
  if (it == object.end()) {
    error = "missing member \"" + std::string(key) + "\"";
    return false;
  }
  std::string why;
  if (!FromJson(*it, out, why)) {
    error = "member \"" + std::string(key) + "\": " + why;
    return false;
  }
  return true;
}

// As ReadMember, but a missing member is not an error: `out` keeps its value and the result is
// true. A member of the wrong type is still an error.
template <class T>
bool ReadOptionalMember(const Json& object, std::string_view key, T& out, std::string& error) {
  if (object.is_object() && object.find(key) == object.end()) return true;
  return ReadMember(object, key, out, error);
}

}  // namespace lb
