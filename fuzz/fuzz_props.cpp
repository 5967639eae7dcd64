// The props reader, as a modder's school-props.json reaches it: JSON text, then the props' own
// checks. Any bytes end in props and, for a fault, an error naming it: at most 256 props of known
// kinds, each at a finite position within 1 km, names of at most 64 characters.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/school/PropsBuilder.h"
#include "platform/storage/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lb::DataReader reader =
      lb::DataReader::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "school-props.json");
  if (!reader.ok()) {
    if (reader.TakeReport().empty()) __builtin_trap();
    return 0;
  }
  content::PropsLayout layout;
  std::string error;
  if (!content::ParsePropsLayout(reader.document(), layout, error) && error.empty()) __builtin_trap();
  if (layout.props.size() > 256 || layout.grabbable.size() > 16) __builtin_trap();
  for (const content::PropPlacement& p : layout.props) {
    if (p.kind.empty() || p.name.size() > 64 || p.text.size() > 64) __builtin_trap();
    for (float v : {p.at.x, p.at.y, p.at.z, p.yaw})
      if (!std::isfinite(v) || std::fabs(v) > 1000.0f) __builtin_trap();
  }
  return 0;
}
