#pragma once
// JSON forms of the engine's value types: vectors as objects with "x", "y", "z", "w" and colours
// with "r", "g", "b", "a". Reads report a clear error on a wrong type instead of throwing.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/storage/Json.h"

namespace lb {

Json ToJson(const Vector2& v);
Json ToJson(const Vector3& v);
Json ToJson(const Vector4& v);
Json ToJson(const Quaternion& q);
Json ToJson(const Color& c);

// Each returns false and fills `error` when `j` has the wrong shape; `out` is then unchanged.
bool FromJson(const Json& j, bool& out, std::string& error);
bool FromJson(const Json& j, int& out, std::string& error);
bool FromJson(const Json& j, float& out, std::string& error);
bool FromJson(const Json& j, double& out, std::string& error);
bool FromJson(const Json& j, std::string& out, std::string& error);
bool FromJson(const Json& j, Vector2& out, std::string& error);
bool FromJson(const Json& j, Vector3& out, std::string& error);
bool FromJson(const Json& j, Vector4& out, std::string& error);
bool FromJson(const Json& j, Quaternion& out, std::string& error);
bool FromJson(const Json& j, Color& out, std::string& error);

// Name of the JSON type for error texts ("object", "number", ...).
const char* JsonTypeName(const Json& j);

}  // namespace lb
