#pragma once
// Static props: a room's furniture (boxes local to the room's corner) and the layout's free-standing
// partitions under the features parent. Each is a drawn box collider named as the layout names it.
//
// Set dressing, made last from the layout with the shared prop meshes: rows of desks and chairs
// facing the board in class rooms, the teacher's chair, a chalk ledge, shelves, bins, notice
// boards with papers, a sign with the room's name by every door, stains and grime, benches and
// wall lockers along the halls, chairs at the staff room's table and monitors, crates in storage
// rooms. Chairs, bins and crates are physics bodies the player can push (Interact layer, kept
// out of the navmesh); the rest is static and batched. A prop is placed only where it leaves
// every named spot of the building model clear (standing spots, waypoints, key spots, stalk
// points, waiting spots, player and stalker starts) and keeps out of doorways, features and the
// authored furniture; BlockedSpots() checks a built scene the same way from what was made.
#include <string>
#include <vector>

#include "content/school/PropMeshes.h"
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

namespace content {

struct RoomSite;
struct SchoolBuildContext;
struct SchoolLayout;
struct LayoutRoom;
struct LayoutHall;

// A spot the set dressing must leave clear: a person stands there (a 0.35 m radius column 0.1 to
// 1.8 m above it), or a key lies there (nothing within 0.15 m beside, around or over it; it may
// rest on a prop's top).
struct NamedSpot {
  std::string name;
  lb::Vector3 at;
  bool key = false;
};

class FurnitureBuilder {
 public:
  static constexpr float kStandClearance = 0.35f;  // metres around a standing spot
  static constexpr float kKeyClearance = 0.15f;    // metres around a key spot
  static constexpr const char* kSetDressingName = "SetDressing";

  explicit FurnitureBuilder(SchoolBuildContext& context) : context_(context) {}

  void BuildRoomFurniture(const RoomSite& site);
  void BuildPartitions();
  // After everything else is built (the spots must exist).
  void BuildSetDressing();

  // Every named spot of the building model in `engine`'s scene, plus the layout's starts and
  // patrol points.
  static std::vector<NamedSpot> GatherSpots(lb::Engine& engine, const SchoolLayout& layout);
  // "<prop> blocks <spot>" for every solid set-dressing prop under the "SetDressing" object that
  // blocks a named spot; empty when the dressing is clear.
  static std::vector<std::string> BlockedSpots(lb::Engine& engine, const SchoolLayout& layout);
  // Whether a box of world bounds [lo, hi] blocks `spot`.
  static bool Blocks(const lb::Vector3& lo, const lb::Vector3& hi, const NamedSpot& spot);

  int placed() const { return placed_; }
  int skipped() const { return skipped_; }

 private:
  enum class Kind { Static, Pushable, Decal };
  struct Box3 {
    lb::Vector3 lo, hi;
  };

  // Places `prop` at `at` (floor point, world) turned by `yaw` unless it would block a spot or
  // touch a keep-out; returns the object or null.
  lb::GameObject* Place(lb::GameObject* parent, prop_meshes::Prop prop, const std::string& name, const lb::Vector3& at,
                        float yaw, const std::string& material, Kind kind);
  void DressClassRoom(lb::GameObject* parent, const LayoutRoom& room, const lb::Vector3& corner);
  void DressStaffRoom(lb::GameObject* parent, const LayoutRoom& room, const lb::Vector3& corner);
  void DressStorage(lb::GameObject* parent, const LayoutRoom& room, const lb::Vector3& corner);
  void DressEveryRoom(lb::GameObject* parent, const LayoutRoom& room, const lb::Vector3& corner, unsigned seed);
  void DressHall(lb::GameObject* parent, const LayoutHall& hall);
  void DoorSigns(lb::GameObject* parent, const LayoutRoom& room);
  void GatherKeepOuts();
  bool OpenBeyond(float x, float z) const;

  SchoolBuildContext& context_;
  std::vector<NamedSpot> spots_;
  std::vector<Box3> keepOuts_;
  int placed_ = 0;
  int skipped_ = 0;
};

}  // namespace content
