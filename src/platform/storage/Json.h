#pragma once
// The JSON object model used for saves, layouts and every authored asset: insertion-ordered objects
// with a hash index (JsonObjectMap) and single-precision floats, so that 0.1f prints as 0.1 and
// reads back to the same float.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/JsonObjectMap.h"

namespace lb {

using Json = nlohmann::basic_json<JsonObjectMap, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

}  // namespace lb
