// The pickup placements reader, as a modder's school-pickups.json reaches it: JSON text, then the
// placements' own checks. Any bytes end in placements and, for a fault, an error naming it: at
// most 256 placements, each with a template, at a finite position within 1 km.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/school/PickupBuilder.h"
#include "platform/storage/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lb::DataReader reader =
      lb::DataReader::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "school-pickups.json");
  if (!reader.ok()) {
    if (reader.TakeReport().empty()) __builtin_trap();
    return 0;
  }
  std::vector<content::PickupPlacement> placements;
  std::string error;
  if (!content::ParsePickupPlacements(reader.document(), placements, error) && error.empty()) __builtin_trap();
  if (placements.size() > 256) __builtin_trap();
  for (const content::PickupPlacement& p : placements) {
    if (p.templateName.empty()) __builtin_trap();
    for (float v : {p.at.x, p.at.y, p.at.z})
      if (!std::isfinite(v) || std::fabs(v) > 1000.0f) __builtin_trap();
  }
  return 0;
}
