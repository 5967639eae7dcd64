/*
 * Turns vectors, quaternions and colours into JSON objects and reads them, along with plain
 * scalars, back under type checks. Scalars share one checked read; the structs are first checked
 * to be objects, then filled member by member in a local. The caller's `out` is assigned last,
 * once the checks have passed. The first failing check ends the read, so `error` describes that
 * one.
 */
#include "platform/core/JsonValues.h"

#include <limits>

namespace lb {
namespace {

bool ReadMember(const Json& j, const char* key, float& out, std::string& error) {
  auto it = j.find(key);
  // A missing member and one of the wrong type give the same error. Integers pass too, so {"x": 1}
  // reads as 1.0f.
  if (it == j.end() || !it->is_number()) {
    error = std::string("expected a number in member \"") + key + "\"";
    return false;
  }
  out = it->get<float>();
  return true;
}

bool ExpectObject(const Json& j, std::string& error) {
  if (j.is_object()) return true;
  error = std::string("expected an object, got ") + JsonTypeName(j);
  return false;
}

// A plain value whose JSON type `isType` accepts; `wanted` names that type in the error.
template <class T>
bool ReadScalar(const Json& j, bool (Json::*isType)() const noexcept, const char* wanted, T& out, std::string& error) {
  // The type is tested before get<T>(), which would throw on a mismatch such as a string read as a
  // bool.
  if (!(j.*isType)()) {
    error = std::string("expected ") + wanted + ", got " + JsonTypeName(j);
    return false;
  }
  out = j.get<T>();
  return true;
}

}  // namespace

const char* JsonTypeName(const Json& j) { return j.type_name(); }

Json ToJson(const Vector2& v) { return Json{{"x", v.x}, {"y", v.y}}; }
Json ToJson(const Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
Json ToJson(const Vector4& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
Json ToJson(const Quaternion& q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
Json ToJson(const Color& c) { return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

bool FromJson(const Json& j, bool& out, std::string& error) {
  return ReadScalar(j, &Json::is_boolean, "a boolean", out, error);
}

bool FromJson(const Json& j, int& out, std::string& error) {
  std::int64_t v = 0;
  // is_number_integer refuses 2.0 as well as 2.5, because a number written with a fraction is
  // stored as floating point.
  if (!ReadScalar(j, &Json::is_number_integer, "an integer", v, error)) return false;
  // The value is held in 64 bits so that the narrowing can be checked: with a 32-bit int,
  // 3000000000 exceeds the maximum of 2147483647 and is refused instead of wrapping.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    error = "integer out of range";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

bool FromJson(const Json& j, float& out, std::string& error) {
  return ReadScalar(j, &Json::is_number, "a number", out, error);
}

bool FromJson(const Json& j, double& out, std::string& error) {
  return ReadScalar(j, &Json::is_number, "a number", out, error);
}

bool FromJson(const Json& j, std::string& out, std::string& error) {
  return ReadScalar(j, &Json::is_string, "a string", out, error);
}

bool FromJson(const Json& j, Vector2& out, std::string& error) {
  Vector2 v;
  // ExpectObject comes first so that an array or a string is reported as the wrong type, not as a
  // missing "x".
  if (!ExpectObject(j, error) || !ReadMember(j, "x", v.x, error) || !ReadMember(j, "y", v.y, error)) return false;
  out = v;
  return true;
}

bool FromJson(const Json& j, Vector3& out, std::string& error) {
  Vector3 v;
  if (!ExpectObject(j, error) || !ReadMember(j, "x", v.x, error) || !ReadMember(j, "y", v.y, error) ||
      !ReadMember(j, "z", v.z, error))
    return false;
  out = v;
  return true;
}

bool FromJson(const Json& j, Vector4& out, std::string& error) {
  Vector4 v;
  if (!ExpectObject(j, error) || !ReadMember(j, "x", v.x, error) || !ReadMember(j, "y", v.y, error) ||
      !ReadMember(j, "z", v.z, error) || !ReadMember(j, "w", v.w, error))
    return false;
  out = v;
  return true;
}

bool FromJson(const Json& j, Quaternion& out, std::string& error) {
  Vector4 v;
  if (!FromJson(j, v, error)) return false;
  // Stored components need not have unit length: 0, 0, 0, 2 becomes 0, 0, 0, 1. A length near zero
  // gives the identity rotation.
  out = Quaternion{v.x, v.y, v.z, v.w}.normalized();
  return true;
}

bool FromJson(const Json& j, Color& out, std::string& error) {
  Color c;
  if (!ExpectObject(j, error) || !ReadMember(j, "r", c.r, error) || !ReadMember(j, "g", c.g, error) ||
      !ReadMember(j, "b", c.b, error))
    return false;
  // Alpha is optional: when absent, c.a keeps the value a default-constructed Color has. When
  // present it must still be a number.
  if (j.contains("a") && !ReadMember(j, "a", c.a, error)) return false;
  out = c;
  return true;
}

}  // namespace lb
