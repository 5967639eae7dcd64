#pragma once
// The building's shell pieces shared by the school builders: rectangle subtraction and hole
// cutting, wall frames, walls with door gaps, floors (tagged with their CustomTag, cut around
// shaft openings) and concrete slabs. Rectangles are on the ground plane (x, z), metres; every
// floor, slab and wall is kWall thick.
#include <string>
#include <vector>

#include "building/BuildingTypes.h"
#include "content/SchoolLayout.h"
#include "platform/core/Vector3.h"

namespace lb {
class GameObject;
}

class AIRoom;

namespace content {

struct SchoolBuildContext;

// `a` less `hole`, as up to four rectangles that do not overlap (just `a` when they do not meet).
std::vector<LayoutRect> SubtractRect(const LayoutRect& a, const LayoutRect& hole);
// `rect` with every hole cut out, as the rectangles that are left.
std::vector<LayoutRect> CutHoles(const LayoutRect& rect, const std::vector<LayoutRect>& holes);

// A wall's line along one side of a rectangle.
struct WallFrame {
  lb::Vector3 origin;  // the wall's west or south end on its centre line, at floor height
  lb::Vector3 along;   // unit, +x or +z
  lb::Vector3 inward;  // unit, towards the room
  float length = 0.0f;
  float baseYaw = 0.0f;   // yaw at which a leaf along `along` is closed
  float openSign = 1.0f;  // yaw sign that swings a leaf inwards
};

// The frame of the wall on `side` of `r` at floor height `y`: inside the rectangle when `inset`,
// outside it otherwise.
WallFrame FrameFor(const LayoutRect& r, WallSide side, float y, bool inset);

// One wall with its door gaps: solid pieces full height, a lintel over each gap. The wall runs
// from `trim` to length - `trim` along the frame (a negative trim reaches past the ends).
void Wall(SchoolBuildContext& context, lb::GameObject* parent, const std::string& name, const WallFrame& f,
          float height, std::vector<const LayoutDoor*> doors, float trim);

// The four walls of `rect` from floor height `y`, with the doors that stand in them. Inset walls
// stand inside the rectangle, the north and south ones between the west and east ones; outset
// walls stand outside it, the west and east ones reaching over the corners.
void WallsAround(SchoolBuildContext& context, lb::GameObject* parent, const std::string& name, const LayoutRect& rect,
                 float y, float height, bool inset, const std::vector<const LayoutDoor*>& doors);

// A floor slab whose top is at `y`, tagged "Floor" with a CustomTag of `kind`, `room`, the label
// and the CCTV camera index (-1: none).
lb::GameObject* Floor(SchoolBuildContext& context, lb::GameObject* parent, const std::string& name, const LayoutRect& r,
                      float y, AIFloor kind, AIRoom* room, const std::string& label, int camera,
                      const std::string& material = "floor_tiles");

// Floors over `rect` less every shaft opening whose top is at `y`.
void Floors(SchoolBuildContext& context, lb::GameObject* parent, const std::string& name, const LayoutRect& rect,
            float y, AIFloor kind, AIRoom* room, const std::string& label, int camera,
            const std::string& material = "floor_tiles");

// Concrete slabs over `r` less `holes`, their bottom at `bottomY` (ceilings).
void Slab(SchoolBuildContext& context, lb::GameObject* parent, const std::string& name, const LayoutRect& r,
          float bottomY, const std::vector<LayoutRect>& holes = {});

}  // namespace content
