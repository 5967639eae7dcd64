// The basement's placements reader, as a modder's school-basement.json reaches it: JSON text,
// then the placements' own checks. Any bytes end in placements and, for a fault, an error naming
// it: at most 8 zombies with routes of at most 16 points, health 1..1000 and intelligence 0..3,
// every position finite and within 1 km.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/school/BasementBuilder.h"
#include "platform/storage/DataReader.h"

namespace {
bool Bad(const lb::Vector3& v) {
  for (float c : {v.x, v.y, v.z})
    if (!std::isfinite(c) || std::fabs(c) > 1000.0f) return true;
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lb::DataReader reader =
      lb::DataReader::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "school-basement.json");
  if (!reader.ok()) {
    if (reader.TakeReport().empty()) __builtin_trap();
    return 0;
  }
  content::BasementPlacements placements;
  std::string error;
  if (!content::ParseBasementPlacements(reader.document(), placements, error) && error.empty()) __builtin_trap();
  if (placements.zombies.size() > 8 || placements.crates.size() > 32 || placements.bulbs.size() > 8) __builtin_trap();
  for (const content::ZombiePlacement& z : placements.zombies) {
    if (Bad(z.at) || z.route.size() > 16 || z.health < 1 || z.health > 1000 || z.intelligence < 0 || z.intelligence > 3)
      __builtin_trap();
    for (const lb::Vector3& p : z.route)
      if (Bad(p)) __builtin_trap();
  }
  for (const lb::Vector3& p : placements.crates)
    if (Bad(p)) __builtin_trap();
  return 0;
}
