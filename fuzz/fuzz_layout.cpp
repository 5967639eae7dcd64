// The layout reader, as a modder's file reaches it: JSON text, then the layout's own checks. Any
// bytes end in a layout or an error naming where; an accepted layout keeps to the limits.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/SchoolLayout.h"
#include "platform/storage/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lb::Json json;
  std::string error;
  if (!lb::JsonFile::Parse(text, json, error)) {
    if (error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
  }
  content::SchoolLayout layout;
  if (!content::ParseSchoolLayout(json, layout, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const content::LayoutRect& outer = layout.outer.rect;
  if (outer.width() * outer.depth() > content::LayoutLimits::MaxBuildingArea) __builtin_trap();
  if (layout.rooms.size() > static_cast<std::size_t>(content::LayoutLimits::MaxListItems)) __builtin_trap();
  return 0;
}
