#pragma once
// The authored building layout (assets/layouts/*.json) as plain data, and its reader. Reading
// touches no engine state, so it runs on the loading thread; the builder turns the result into
// objects on the main thread.
//
// Coordinates: metres, y up, +z north (yaw 0 faces +z, 90 faces +x). A rectangle is
// [xMin, zMin, xMax, zMax] on the floor plane. Positions of a room's own markers are local to
// the room's (xMin, floorY, zMin) corner, so moving a room is changing its rectangle.
#include <memory>
#include <string>
#include <vector>

#include "building/BuildingTypes.h"
#include "building/DynamicTypes.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/storage/Json.h"

namespace content {

struct LayoutRect {
  float xMin = 0, zMin = 0, xMax = 0, zMax = 0;
  float width() const { return xMax - xMin; }
  float depth() const { return zMax - zMin; }
  lb::Vector3 Center(float y = 0.0f) const { return {(xMin + xMax) * 0.5f, y, (zMin + zMax) * 0.5f}; }
  bool Contains(float x, float z) const { return x >= xMin && x <= xMax && z >= zMin && z <= zMax; }
};

enum class WallSide { North, South, East, West };

// A gap in a wall with a door leaf. `at` is the gap's centre along the wall, measured from the
// wall's west (north and south walls) or south (east and west walls) end.
struct LayoutDoor {
  WallSide side = WallSide::South;
  float at = 0.0f;
  float width = 1.2f;
  float height = 2.2f;
  // Yaw of the leaf about its hinge at build time, degrees; 0 = closed. Door systems take over
  // the pose once they run.
  float openAngle = 0.0f;
  std::string name;  // object name of the leaf; always contains "door"
  // "Normal", "Locked" (class rooms: opened with the room's inventory key) or "Jammed" (closed by
  // `planks` planks nailed across its hall side). A door that is not Normal stands closed.
  Type_Use use = Type_Use::Normal;
  int planks = 0;
};

// A stand-alone lamp the player switches (a desk lamp, a work light), at a room-local position.
struct LayoutLamp {
  lb::Vector3 at;
  bool flickering = false;
  bool on = false;
};

struct LayoutPose {
  lb::Vector3 at;
  float yaw = 0.0f;
};

// A stalk point: where she stands, the side of her pose, which way she looks, her fallbacks.
struct LayoutStalkPoint {
  std::string name;  // "Right" in the name gives the right-side pose
  lb::Vector3 at;
  float yaw = 0.0f;
  // Metres the eye (midPoint) leans out sideways from above the spot: to the spot's right for a
  // "Right" spot, else to its left. Standing behind a wall edge, she then sees past it while the
  // point above her stays hidden, which is what makes a spot usable.
  float peek = 0.45f;
  bool door = false;
  std::vector<LayoutPose> fallbacks;
};

struct LayoutBox {
  lb::Vector3 center;
  lb::Vector3 size{1, 1, 1};
  float yaw = 0.0f;
  float pitch = 0.0f;  // degrees about the box's own x axis (ramps)
  std::string material = "concrete";
  std::string name;
};

struct LayoutRoom {
  std::string name;
  RoomType type = RoomType::SideRoom;
  LayoutRect rect;
  float floorY = 0.0f;
  float ceiling = 3.0f;             // height above the floor
  std::vector<LayoutDoor> doors;    // element 0 is the main door
  std::vector<LayoutPose> lockers;  // cabinet centre on the floor, yaw = facing of its front
  bool hasSwitch = false;
  LayoutPose lightSwitch;           // the switch plate, yaw = facing into the room
  std::vector<lb::Vector3> lights;  // ceiling lamps
  std::vector<LayoutLamp> lamps;    // stand-alone lamps
  std::vector<lb::Vector3> keySpots;
  std::vector<lb::Vector3> waitingForPlayer;  // 0: outside the main door, 1-2: ambush inside
  std::vector<lb::Vector3> waitingInside;     // lurking spots
  bool hasWaypoint = false;
  lb::Vector3 waypoint;
  bool hasDoorStalkPoint = false;
  LayoutStalkPoint doorStalkPoint;
  bool hasBoard = false;
  LayoutPose board;  // board centre, yaw = facing of its face
  std::vector<LayoutPose> monitors;
  std::vector<LayoutBox> furniture;  // local boxes (tables, shelves)
  bool hasPowerSwitch = false;
  LayoutPose powerSwitch;
};

struct LayoutHall {
  std::string label;
  int camera = -1;  // index of the security camera covering its floors
  float ceiling = 3.0f;
  std::vector<LayoutRect> rects;
  float waypointSpacing = 5.0f;  // metres between search waypoints along each rect's long axis
  std::vector<lb::Vector3> lights;
  bool hasCamera = false;
  LayoutPose cameraPose;
};

struct LayoutOuterWall {
  LayoutRect rect;
  float height = 3.0f;
  std::vector<LayoutDoor> doors;
};

struct LayoutExit {
  LayoutDoor door;           // in the outer wall
  lb::Vector3 volumeCenter;  // the exit volume behind it
  lb::Vector3 volumeSize{2, 2.5f, 3};
  LayoutRect porch;  // floor outside the door
  LayoutPose keypad;
};

struct LayoutLadder {
  std::string name;
  lb::Vector3 bottom;  // foot of the ladder against its wall
  float height = 3.0f;
  float yaw = 0.0f;  // facing of the climber
  float width = 0.8f;
};

struct LayoutVolume {
  std::string name;
  lb::Vector3 center;
  lb::Vector3 size{1, 1, 1};
};

// A volume that plays a sound: an ambience zone (the clip replaces the player's ambience while
// inside, at `volume`) or a one-time scare (the clip plays at the volume's centre on first entry).
struct LayoutSoundVolume {
  std::string name;
  lb::Vector3 center;
  lb::Vector3 size{1, 1, 1};
  std::string clip;
  float volume = 0.5f;  // 0..1
};

// A loose head resting at `at` (world) that drops and tumbles when the main door of `room` opens.
struct LayoutFallingHead {
  std::string room;
  lb::Vector3 at;
};

struct LayoutShaft {
  std::string name;
  LayoutRect rect;
  float topY = 0.0f;
  float bottomY = -9.0f;
};

struct LayoutBasement {
  std::string label;
  LayoutRect rect;
  float floorY = -9.0f;
  float ceiling = 3.5f;
};

struct LayoutSpawnPair {
  lb::Vector3 start;
  lb::Vector3 count;
};

struct LayoutMaterial {
  std::string name;
  lb::Color color = lb::Color::white();
  std::string texture;  // procedural recipe name
};

struct SchoolLayout {
  std::string name;
  std::vector<LayoutMaterial> materials;
  LayoutOuterWall outer;
  std::vector<LayoutRoom> rooms;
  std::vector<LayoutHall> halls;
  std::vector<LayoutStalkPoint> stalkPoints;  // corners of halls
  LayoutPose playerStart;
  lb::Vector3 stalkerStart;
  std::vector<LayoutSpawnPair> stalkerSpots;
  LayoutExit exit;
  std::vector<LayoutLadder> ladders;
  std::vector<LayoutVolume> crawlZones;
  std::vector<LayoutBox> lowPassages;  // ceilings low enough that standing up is refused
  std::vector<LayoutBox> ramps;
  std::vector<LayoutShaft> shafts;
  std::vector<LayoutBasement> basements;
  std::vector<LayoutVolume> water;
  std::vector<LayoutSoundVolume> ambienceZones;
  std::vector<LayoutSoundVolume> scareSounds;
  // One-shot scares: the sound at the player's ear and the screen's shock, the first time he
  // walks in.
  std::vector<LayoutSoundVolume> jumpScares;
  std::vector<LayoutFallingHead> fallingHeads;
  std::vector<LayoutPose> patrolPoints;
  float patrolRadius = 1.0f;
  std::vector<lb::Vector3> zombieSpots;
  std::vector<LayoutBox> extraGeometry;  // world boxes: partitions of the movement features

  const LayoutRoom* FindRoom(const std::string& roomName) const;
};

// What a layout may hold. Layouts are data a modder edits, and the builder and the navmesh bake
// allocate with the building's extent and object counts, so the reader refuses anything beyond
// these. The school is 60 m x 40 m (2,400 m2, 117 navmesh tiles) with 17 rooms, 4 halls and about
// 200 placed objects; the limits allow about ten times its area and far more objects.
struct LayoutLimits {
  static constexpr float MaxBuildingArea = 25000.0f;  // m2 inside the outer walls
  static constexpr float MaxBuildingSide = 500.0f;    // m, either side of the outer walls
  static constexpr float MaxCoordinate = 10000.0f;    // m from the origin, any axis
  static constexpr float SiteMargin = 20.0f;          // m around the outer walls for porches and exits
  static constexpr float MinY = -100.0f;              // m, lowest floor or marker
  static constexpr float MaxY = 100.0f;               // m, highest floor or marker
  static constexpr float MaxHeight = 20.0f;           // m, any ceiling, wall or ladder
  static constexpr int MaxNavTiles = 4096;            // over the site, at the default bake settings
  static constexpr int MaxListItems = 1000;           // in any one list
  static constexpr int MaxObjects = 20000;            // list items in the whole layout
};

// Reads a layout from JSON. On any fault returns false with `error` naming the member
// ("rooms[3].rect: expected 4 numbers") and leaves `out` unspecified. The checks of
// CheckLayoutLimits are part of it.
bool ParseSchoolLayout(const lb::Json& json, SchoolLayout& out, std::string& error);
// Checks a read layout against LayoutLimits and for consistency: the building's extent and the
// navmesh tiles it implies; every room, hall, basement and shaft inside the outer walls; players,
// the stalker's spots, patrol points and room markers inside the building; boxes, volumes and the
// exit on the site; doors inside walls that exist; ceilings, walls and ladders above 0. False with
// one error naming the field at the first fault.
bool CheckLayoutLimits(const SchoolLayout& layout, std::string& error);

// The result of reading a layout file; `layout` is null when the file is missing or bad.
struct LayoutLoadResult {
  std::shared_ptr<const SchoolLayout> layout;
  std::string path;
  std::string error;  // why it failed, for the log
};

// Reads and parses the file. Safe on a worker thread: no engine access, no logging.
LayoutLoadResult LoadSchoolLayoutFile(const std::string& path);
// The play level's layout file (resolve it with lb::AssetPaths::Resolve).
constexpr const char* kSchoolLayoutAsset = "layouts/school.json";

}  // namespace content
