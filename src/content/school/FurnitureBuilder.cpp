/*
 * Turns layout entries into solid boxes, giving unnamed ones a fallback name.
 */
#include "content/school/FurnitureBuilder.h"

#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"

namespace content {

void FurnitureBuilder::BuildRoomFurniture(const RoomSite& site) {
  for (const auto& b : site.data.furniture) {
    context_.Box(site.object, b.name.empty() ? "Furniture" : b.name, site.At(b.center), b.size, b.material, true, b.yaw,
                 b.pitch);
  }
}

void FurnitureBuilder::BuildPartitions() {
  // These centres are used as they stand, without the site.At conversion that room furniture
  // needs, because partitions belong to no room.
  for (const auto& b : context_.layout.extraGeometry) {
    context_.Box(context_.features, b.name.empty() ? "Partition" : b.name, b.center, b.size, b.material, true, b.yaw,
                 b.pitch);
  }
}

}  // namespace content
