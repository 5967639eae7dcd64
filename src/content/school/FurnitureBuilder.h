#pragma once
// Static props: a room's furniture (boxes local to the room's corner) and the layout's free-standing
// partitions under the features parent. Each is a drawn box collider named as the layout names it.
namespace content {

struct RoomSite;
struct SchoolBuildContext;

class FurnitureBuilder {
 public:
  explicit FurnitureBuilder(SchoolBuildContext& context) : context_(context) {}

  void BuildRoomFurniture(const RoomSite& site);
  void BuildPartitions();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
