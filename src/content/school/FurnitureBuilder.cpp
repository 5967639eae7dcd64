/*
 * Fills rooms and halls with props while keeping the ways through them free. BuildRoomFurniture
 * and BuildPartitions place the boxes the layout lists; BuildSetDressing adds the rest. It first
 * gathers the spots that people and keys need and the volumes to keep clear, then the dressing
 * methods propose positions to Place, which refuses a solid prop that blocks a spot or overlaps a
 * kept volume and otherwise reserves its bounds. Earlier proposals therefore win over later ones.
 * BlockedSpots runs the same Blocks test on the finished scene and reports what it finds.
 */
#include "content/school/FurnitureBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/SceneNames.h"
#include "building/StalkPoint.h"
#include "building/Waypoint.h"
#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "content/school/SchoolGeometry.h"
#include "effects/ImpactEffect.h"
#include "effects/ResetPosition.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/TextMesh.h"

namespace content {

using lb::GameObject;
using lb::Vector3;
using prop_meshes::Prop;

namespace {

constexpr float kPersonHeight = 1.8f;     // metres of the standing column above a spot
constexpr float kFootClear = 0.1f;        // metres above a spot where the column starts
constexpr float kDoorwayClear = 0.35f;    // metres kept free beside a door gap
constexpr float kDoorwayDepth = 1.3f;     // metres kept free in front of and behind a door gap
constexpr float kFeatureClear = 0.3f;     // metres kept free around ladders, ramps, crawl zones...
constexpr float kPushableReset = 15.0f;   // metres a pushed prop may stray before it comes back
constexpr float kWallGap = 0.03f;         // metres between a prop and the wall it stands against
constexpr float kHallPropSpacing = 7.0f;  // metres between props along a hall wall

Vector3 Rotated(const Vector3& v, float yaw) { return lb::Quaternion::Euler(0.0f, yaw, 0.0f) * v; }

// World bounds of local bounds [lo, hi] placed at `at` turned by `yaw`.
void WorldBounds(const Vector3& lo, const Vector3& hi, const Vector3& at, float yaw, Vector3& outLo, Vector3& outHi) {
  // Starts inside out, so the first corner sets both ends, then widens over all eight turned
  // corners. The result is aligned to the axes and can be larger than the prop: half sizes 0.5 by
  // 0.25 turned 45 degrees give about 0.53 both ways, so the tests lean towards refusing.
  const float inf = std::numeric_limits<float>::max();
  outLo = {inf, inf, inf};
  outHi = {-inf, -inf, -inf};
  for (int i = 0; i < 8; ++i) {
    const Vector3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    const Vector3 w = at + Rotated(c, yaw);
    outLo = Vector3::Min(outLo, w);
    outHi = Vector3::Max(outHi, w);
  }
}

// Strict comparisons: boxes that merely touch do not overlap, so props may stand flush against
// each other.
bool Overlap(const Vector3& alo, const Vector3& ahi, const Vector3& blo, const Vector3& bhi) {
  return alo.x < bhi.x && ahi.x > blo.x && alo.y < bhi.y && ahi.y > blo.y && alo.z < bhi.z && ahi.z > blo.z;
}

// A small deterministic generator: set dressing is the same in every build of a layout.
struct Scatter {
  unsigned state;
  // A linear congruential step that relies on unsigned wrap-around. Bits 8 to 23 are used, as the
  // lowest bits of such a generator repeat quickly; dividing by 65535 gives 0 to 1 with both ends
  // possible.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// The yaw that turns forward (+z) to the direction: +z gives 0, +x gives 90, -x gives -90. The
// factor converts radians to degrees.
float YawFacing(const Vector3& direction) { return std::atan2(direction.x, direction.z) * 57.29578f; }

// Null objects are skipped. The position is read once, so a spot that moves after gathering is
// still tested at its old place.
void AddSpot(std::vector<NamedSpot>& spots, const std::string& name, const GameObject* go, bool key = false) {
  if (go) spots.push_back({name, go->transform().position(), key});
}

}  // namespace

void FurnitureBuilder::BuildRoomFurniture(const RoomSite& site) {
  // The names given here matter later: the dressing methods look for "TeacherDesk", "StaffTable"
  // and "MonitorDesk" in this same list to set chairs around them.
  for (const auto& b : site.data.furniture) {
    context_.Box(site.object, b.name.empty() ? "Furniture" : b.name, site.At(b.center), b.size, b.material, true, b.yaw,
                 b.pitch);
  }
}

void FurnitureBuilder::BuildPartitions() {
  // These centres are already in world space, unlike room furniture, which goes through site.At.
  for (const auto& b : context_.layout.extraGeometry) {
    context_.Box(context_.features, b.name.empty() ? "Partition" : b.name, b.center, b.size, b.material, true, b.yaw,
                 b.pitch);
  }
}

// ---------------------------------------------------------------- the spot check

std::vector<NamedSpot> FurnitureBuilder::GatherSpots(lb::Engine& engine, const SchoolLayout& layout) {
  // Spots come partly from the layout and partly from objects in the scene, so waypoints, stalk
  // points, doors and rooms must exist before this runs. Nothing is merged: the layout's player
  // start and the player object are two entries even when they coincide.
  std::vector<NamedSpot> spots;
  for (const auto& s : layout.stalkerSpots) {
    spots.push_back({"stalker start", s.start, false});
    spots.push_back({"stalker counting spot", s.count, false});
  }
  spots.push_back({"player start", layout.playerStart.at, false});
  for (const auto& p : layout.patrolPoints) spots.push_back({"patrol point", p.at, false});
  for (const Waypoint* w : engine.FindObjectsOfType<Waypoint>(true)) AddSpot(spots, "waypoint", &w->gameObject());
  for (const StalkPoint* s : engine.FindObjectsOfType<StalkPoint>(true))
    AddSpot(spots, "stalk point", &s->gameObject());
  for (const AIInteractibleObject* o : engine.FindObjectsOfType<AIInteractibleObject>(true)) {
    for (const auto& p : o->pointsOfInteraction) AddSpot(spots, "standing spot of " + o->gameObject().name(), p.get());
  }
  for (const AIRoom* r : engine.FindObjectsOfType<AIRoom>(true)) {
    // Only key spots carry the key flag, which makes Blocks use its rule for small objects instead
    // of the one for a standing person.
    for (const auto& p : r->keySpawnPoints) AddSpot(spots, "key spot in " + r->roomName, p.get(), true);
    for (const auto& p : r->pointsForWaitingPlayer) AddSpot(spots, "waiting spot of " + r->roomName, p.get());
    for (const auto& p : r->pointsForWaitingInside) AddSpot(spots, "lurking spot in " + r->roomName, p.get());
  }
  if (const GameObject* player = engine.FindWithTag(scene_tag::Player)) AddSpot(spots, "player", player);
  return spots;
}

bool FurnitureBuilder::Blocks(const Vector3& lo, const Vector3& hi, const NamedSpot& spot) {
  const Vector3 p = spot.at;
  // Horizontal distance from the spot to the box along each axis, zero when the spot is within its
  // extent. For a box from x = 1 to 2, a spot at 0.7 gives max(-, 0, +) over 0.3, 0 and -1.3, so
  // 0.3; a spot at 1.5 gives 0.
  const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
  const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
  if (spot.key) {
    // A key may lie on a prop's top; it must not be inside one, under one or against its side.
    return dx * dx + dz * dz < kKeyClearance * kKeyClearance && p.y < hi.y && p.y > lo.y - kKeyClearance;
  }
  if (dx * dx + dz * dz >= kStandClearance * kStandClearance) return false;
  // The person is a column from 0.1 to 1.8 m above the spot. For a spot at height 0, a prop whose
  // top is at 0.1 or lower, or whose underside is at 1.8 or higher, does not block it.
  return hi.y > p.y + kFootClear && lo.y < p.y + kPersonHeight;
}

std::vector<std::string> FurnitureBuilder::BlockedSpots(lb::Engine& engine, const SchoolLayout& layout) {
  std::vector<std::string> found;
  const std::vector<NamedSpot> spots = GatherSpots(engine, layout);
  GameObject* root = engine.Find(kSetDressingName);
  // An empty result can also mean that there is no set dressing at all.
  if (!root) return found;
  std::vector<lb::MeshRenderer*> renderers;
  root->GetComponentsInChildren(renderers, true);
  for (lb::MeshRenderer* r : renderers) {
    const auto* filter = r->gameObject().GetComponent<lb::MeshFilter>();
    if (!filter || !filter->mesh || !r->gameObject().GetComponent<lb::BoxCollider>()) continue;  // decals and signs
    Vector3 lo, hi;
    const lb::Transform& t = r->transform();
    // Only yaw and the unscaled mesh bounds are used. That fits solid props as Place leaves them,
    // since the dressing code pitches and scales decals alone; a pushable that has tipped over
    // would be measured wrongly, so the check belongs right after building.
    WorldBounds(filter->mesh->boundsMin, filter->mesh->boundsMax, t.position(), t.eulerAngles().y, lo, hi);
    for (const NamedSpot& s : spots)
      if (Blocks(lo, hi, s)) found.push_back(r->gameObject().name() + " blocks the " + s.name);
  }
  return found;
}

// ---------------------------------------------------------------- placing

void FurnitureBuilder::GatherKeepOuts() {
  const SchoolLayout& layout = context_.layout;
  keepOuts_.clear();
  auto add = [&](const Vector3& center, const Vector3& size, float grow) {
    // Grows sideways only; the height stays as given, so a volume does not reach into the space
    // above or below it.
    const Vector3 h = size * 0.5f + Vector3{grow, 0.0f, grow};
    keepOuts_.push_back({center - h, center + h});
  };
  auto doorway = [&](const LayoutRect& rect, const LayoutDoor& d, float y, bool inset) {
    const WallFrame f = FrameFor(rect, d.side, y, inset);
    const Vector3 c = f.origin + f.along * d.at + Vector3::up() * 1.0f;
    // The two vectors lie along different wall axes, so adding their absolute values gives the box
    // size whichever way the wall faces. A 1 m door in a wall along x yields 1 + 2 * 0.35 = 1.7 by
    // 2 * 1.3 = 2.6 m, and the centre 1 m up makes it reach from the floor to 2 m.
    const Vector3 across = f.along * (d.width + 2.0f * kDoorwayClear);
    const Vector3 deep = f.inward * (2.0f * kDoorwayDepth);
    add(c, {std::abs(across.x) + std::abs(deep.x), 2.0f, std::abs(across.z) + std::abs(deep.z)}, 0.0f);
  };
  for (const auto& room : layout.rooms)
    for (const auto& d : room.doors) doorway(room.rect, d, room.floorY, true);
  doorway(layout.outer.rect, layout.exit.door, 0.0f, false);
  for (const auto& b : layout.extraGeometry) add(b.center, b.size, kFeatureClear);
  for (const auto& b : layout.ramps) add(b.center, b.size, kFeatureClear);
  for (const auto& b : layout.lowPassages) add(b.center, b.size, kFeatureClear);
  for (const auto& v : layout.crawlZones) add(v.center, v.size, kFeatureClear);
  for (const auto& v : layout.water) add(v.center, v.size, kFeatureClear);
  for (const auto& l : layout.ladders) add(l.bottom + Vector3::up() * (l.height * 0.5f), {1.6f, l.height, 1.6f}, 0.0f);
  for (const auto& s : layout.shafts) {
    // The 40 m height is centred on the shaft's top, so it reaches 20 m up and 20 m down from
    // there.
    add(s.rect.Center(s.topY), {s.rect.width(), 40.0f, s.rect.depth()}, kFeatureClear);
  }
  // The layout's own furniture is reserved too, with 5 cm to spare, so dressing does not sink into
  // it.
  for (const auto& room : layout.rooms) {
    const Vector3 corner{room.rect.xMin, room.floorY, room.rect.zMin};
    for (const auto& b : room.furniture) add(corner + b.center, b.size, 0.05f);
  }
}

// Returns null when a solid prop is refused, so callers must check before using the result. Decals
// skip the test and reserve nothing, which is why the stain and grime code can use its result
// unchecked.
GameObject* FurnitureBuilder::Place(GameObject* parent, Prop prop, const std::string& name, const Vector3& at,
                                    float yaw, const std::string& material, Kind kind) {
  const lb::MeshPtr mesh = prop_meshes::Get(prop);
  Vector3 lo, hi;
  WorldBounds(mesh->boundsMin, mesh->boundsMax, at, yaw, lo, hi);
  if (kind != Kind::Decal) {
    bool blocked = false;
    for (const NamedSpot& s : spots_) blocked = blocked || Blocks(lo, hi, s);
    for (const Box3& k : keepOuts_) blocked = blocked || Overlap(lo, hi, k.lo, k.hi);
    if (blocked) {
      ++skipped_;
      return nullptr;
    }
    // Later props keep out of this one.
    keepOuts_.push_back({lo, hi});
  }
  GameObject* go = context_.Child(parent, name, at, yaw);
  go->AddComponent<lb::MeshFilter>()->mesh = mesh;
  auto* renderer = go->AddComponent<lb::MeshRenderer>();
  renderer->SetSharedMaterial(context_.materials.Named(material));
  // A pushable moves during play, so it must not be marked static.
  renderer->isStatic = kind != Kind::Pushable;
  if (kind != Kind::Decal) {
    auto* box = go->AddComponent<lb::BoxCollider>();
    // The collider copies the mesh bounds, the same box that was tested above, so what blocks in
    // play is what was checked here.
    box->SetCenter((mesh->boundsMin + mesh->boundsMax) * 0.5f);
    box->SetSize(mesh->boundsMax - mesh->boundsMin);
  }
  if (kind == Kind::Pushable) {
    go->SetLayer(kInteractLayer);
    auto* body = go->AddComponent<lb::Rigidbody>();
    // Crates weigh 12, chairs 4 and other pushables, such as the bin, 2.
    body->mass = prop == Prop::Crate ? 12.0f : (prop == Prop::Chair ? 4.0f : 2.0f);
    go->AddComponent<ResetPosition>()->distanceToReset = kPushableReset;
    go->AddComponent<ImpactEffect>();
  }
  ++placed_;
  return go;
}

// ---------------------------------------------------------------- rooms

void FurnitureBuilder::DressClassRoom(GameObject* parent, const LayoutRoom& room, const Vector3& corner) {
  if (!room.hasBoard) return;
  // The board's wall is the front: rows of desks face it, each chair behind its desk.
  const Vector3 board = corner + room.board.at;
  const Vector3 front = Rotated(Vector3::forward(), room.board.yaw);  // from the board into the room
  const Vector3 side = Rotated(Vector3::right(), room.board.yaw);
  // Drops the board's position to floor level, so desks are measured from the foot of the wall.
  const Vector3 base{board.x, room.floorY, board.z};
  const float facing = room.board.yaw + 180.0f;  // desks and chairs look at the board
  // The room's extent along the viewing direction: a front along x means the width counts,
  // otherwise the depth. This expects the board to face along one of the axes.
  const float depth = std::abs(front.x) > 0.5f ? room.rect.width() : room.rect.depth();
  // Rows start 3 m from the board, 1.6 m apart, and end while 1.2 m is left behind the desk. A
  // room 8 m deep gets rows at 3.0, 4.6 and 6.2; 7.8 + 1.2 is past 8.
  for (float d = 3.0f; d + 1.2f < depth; d += 1.6f) {
    for (float l : {-2.4f, -0.8f, 0.8f, 2.4f}) {
      const Vector3 desk = base + front * d + side * l;
      // The chair is tried only if its desk was placed, so no chair stands alone. It can still be
      // refused itself, leaving a desk without one.
      if (Place(parent, Prop::Desk, "StudentDesk", desk, facing, "desk_wood", Kind::Static))
        Place(parent, Prop::Chair, "StudentChair", desk + front * 0.55f, facing, "chair_metal", Kind::Static);
    }
  }
  for (const auto& f : room.furniture) {
    if (f.name != "TeacherDesk") continue;
    // Beside the desk's long side (whichever is clear), facing it.
    const Vector3 desk = corner + Vector3{f.center.x, 0.0f, f.center.z};
    const bool longAlongX = f.size.x >= f.size.z;
    const Vector3 across = longAlongX ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
    // Half the desk's short side plus 0.32 m: a desk 1.6 by 0.7 puts the chair 0.35 + 0.32 = 0.67
    // m from its centre. The second side is tried only if the first is refused.
    const float reach = (longAlongX ? f.size.z : f.size.x) * 0.5f + 0.32f;
    for (float s : {-1.0f, 1.0f}) {
      if (Place(parent, Prop::Chair, "TeacherChair", desk + across * (s * reach), YawFacing(across * -s), "chair_metal",
                Kind::Pushable))
        break;
    }
  }
  // The board surface is 1.2 m high, so 0.62 m below its centre is 2 cm under its lower edge.
  Place(parent, Prop::ChalkLedge, "ChalkLedge", board + front * 0.06f + Vector3::down() * 0.62f, room.board.yaw,
        "desk_wood", Kind::Decal);
  // The back wall: a shelf and the notice board.
  const Vector3 back = base + front * (depth - 2.0f * kWall - 0.25f);
  Place(parent, Prop::Shelf, "Shelf", back + side * 0.2f, facing, "shelf_wood", Kind::Static);
  const Vector3 notice = back + front * 0.22f + side * -2.6f + Vector3::up() * 1.5f;
  Place(parent, Prop::NoticeBoard, "NoticeBoard", notice, facing, "cork", Kind::Decal);
  Place(parent, Prop::Papers, "NoticePapers", notice, facing, "paper", Kind::Decal);
}

void FurnitureBuilder::DressStaffRoom(GameObject* parent, const LayoutRoom& room, const Vector3& corner) {
  for (const auto& f : room.furniture) {
    const Vector3 c = corner + Vector3{f.center.x, 0.0f, f.center.z};
    if (f.name == "StaffTable") {
      for (float x : {-0.7f, 0.7f}) {
        // The chair on the low z side keeps yaw 0 and looks towards +z, the one opposite is turned
        // by 180, so both face the table.
        Place(parent, Prop::Chair, "StaffChair", c + Vector3{x, 0, -(f.size.z * 0.5f + 0.35f)}, 0.0f, "chair_metal",
              Kind::Pushable);
        Place(parent, Prop::Chair, "StaffChair", c + Vector3{x, 0, f.size.z * 0.5f + 0.35f}, 180.0f, "chair_metal",
              Kind::Pushable);
      }
    } else if (f.name == "MonitorDesk") {
      // The watcher's chair faces the monitors.
      const float yaw = room.monitors.empty() ? 0.0f : room.monitors.front().yaw + 180.0f;
      // Steps back against the way the chair looks. With monitors at yaw 0 the chair has yaw 180
      // and looks along -z, so the offset comes out on the +z side, in front of the screens.
      const Vector3 out = Rotated(Vector3::forward(), yaw) * -(f.size.z * 0.5f + 0.35f);
      Place(parent, Prop::Chair, "MonitorChair", c + out, yaw, "chair_metal", Kind::Pushable);
    }
  }
}

void FurnitureBuilder::DressStorage(GameObject* parent, const LayoutRoom& room, const Vector3& corner) {
  const float w = room.rect.width(), d = room.rect.depth();
  const float in = kWall + 0.42f;
  // Positions relative to the room's low corner: groups in three corners and one crate halfway
  // along the low x wall. The corner at low x and low z is left empty.
  const Vector3 spots[] = {
      {w - in, 0, in},         {w - in, 0, in + 0.85f}, {w - in - 0.85f, 0, in},     {in, 0, d - in},
      {in + 0.85f, 0, d - in}, {w - in, 0, d - in},     {w - in, 0, d - in - 0.85f}, {in, 0, d * 0.5f}};
  int n = 0;
  for (const Vector3& s : spots) {
    // Turns of 0, 7 and 14 degrees repeat. The counter also advances when a crate is refused, so
    // each turn belongs to its position.
    Place(parent, Prop::Crate, "Crate", corner + s, static_cast<float>(n % 3) * 7.0f, "crate_wood", Kind::Pushable);
    ++n;
  }
}

void FurnitureBuilder::DressEveryRoom(GameObject* parent, const LayoutRoom& room, const Vector3& corner,
                                      unsigned seed) {
  // Each room gets its own generator, so draws in one room do not shift another's. Within a room
  // the order of the draws matters: adding one changes all that follow.
  Scatter rng{seed * 2654435761u + 17u};
  // A bin beside the main door, inside.
  if (!room.doors.empty()) {
    const WallFrame f = FrameFor(room.rect, room.doors.front().side, room.floorY, true);
    const Vector3 door = f.origin + f.along * room.doors.front().at;
    // For a 1 m door the bin is centred 1.2 m from the middle of the gap, while the kept doorway
    // ends at 0.5 + 0.35 = 0.85 m, which leaves 0.35 m for half a bin.
    const float off = room.doors.front().width * 0.5f + 0.7f;
    for (float s : {1.0f, -1.0f}) {
      if (Place(parent, Prop::Bin, "Bin", door + f.along * (s * off) + f.inward * (kWall * 0.5f + 0.25f), 0.0f,
                "bin_metal", Kind::Pushable))
        break;
    }
  }
  // Class rooms get a shelf in DressClassRoom; here other rooms at least 6 m wide get one against
  // the high z wall, staff rooms excepted.
  if (room.type != RoomType::ClassRoom && room.type != RoomType::StaffRoom && room.rect.width() >= 6.0f) {
    const Vector3 c = room.rect.Center(room.floorY);
    Place(parent, Prop::Shelf, "Shelf", {c.x, room.floorY, room.rect.zMax - kWall - 0.2f - kWallGap}, 180.0f,
          "shelf_wood", Kind::Static);
  }
  // Stains on the floor and a band of grime low on one wall.
  for (int i = 0; i < 3; ++i) {
    // Stays 1 m inside the room's rectangle. Braced values are evaluated left to right, so x is
    // drawn before z on every compiler.
    const Vector3 at =
        corner + Vector3{rng.Range(1.0f, room.rect.width() - 1.0f), 0.0f, rng.Range(1.0f, room.rect.depth() - 1.0f)};
    GameObject* stain = Place(parent, Prop::Stain, "Stain", at, rng.Range(0.0f, 90.0f), "stain", Kind::Decal);
    const float s = rng.Range(0.5f, 1.4f);
    stain->transform().SetLocalScale({s, 1.0f, s * rng.Range(0.6f, 1.2f)});
  }
  const WallSide sides[] = {WallSide::North, WallSide::East, WallSide::West, WallSide::South};
  // The wall follows from the seed, not from the generator: 1 gives East, 2 West, 3 South, 4
  // North, then it repeats.
  const WallFrame wall = FrameFor(room.rect, sides[seed % 4], room.floorY, true);
  GameObject* grime = Place(parent, Prop::Stain, "Grime",
                            wall.origin + wall.along * (wall.length * rng.Range(0.3f, 0.7f)) +
                                wall.inward * (kWall * 0.5f + 0.01f) + Vector3::up() * 0.35f,
                            YawFacing(wall.inward), "grime", Kind::Decal);
  // The stain mesh lies flat like those on the floor; a quarter turn about its own x axis stands
  // it up against the wall. The third scale value then becomes the height, 0.6 m.
  grime->transform().Rotate({90.0f, 0.0f, 0.0f});
  grime->transform().SetLocalScale({rng.Range(1.2f, 2.4f), 1.0f, 0.6f});
}

void FurnitureBuilder::DoorSigns(GameObject* parent, const LayoutRoom& room) {
  for (const auto& d : room.doors) {
    const WallFrame f = FrameFor(room.rect, d.side, room.floorY, true);
    const Vector3 outward = f.inward * -1.0f;
    // On the outer face, 0.4 m past the gap's high end: a door at 3 m and 1 m wide has its sign at
    // 3.9 m along the wall.
    const Vector3 at =
        f.origin + f.along * (d.at + d.width * 0.5f + 0.4f) + outward * (kWall * 0.5f + 0.02f) + Vector3::up() * 1.75f;
    const float yaw = YawFacing(outward);
    Place(parent, Prop::Sign, "RoomSign", at, yaw, "sign", Kind::Decal);
    // Text faces its local -z: turned to face out of the wall.
    GameObject* label = context_.Child(parent, "RoomSignText", at + outward * 0.012f, yaw + 180.0f);
    auto* text = label->AddComponent<lb::TextMesh>();
    text->text = room.name;
    text->fontSize = 24;
    text->characterSize = 0.04f;
    text->color = lb::Color(0.1f, 0.1f, 0.12f);
  }
}

// ---------------------------------------------------------------- halls

bool FurnitureBuilder::OpenBeyond(float x, float z) const {
  // Only hall rectangles count as open; a room behind the wall does not.
  for (const auto& h : context_.layout.halls)
    for (const auto& r : h.rects)
      if (r.Contains(x, z)) return true;
  return false;
}

void FurnitureBuilder::DressHall(GameObject* parent, const LayoutHall& hall) {
  int n = 0;
  for (const LayoutRect& r : hall.rects) {
    const bool alongX = r.width() >= r.depth();
    const float length = alongX ? r.width() : r.depth();
    // Steps are half the spacing constant, 3.5 m, and stop 1.5 m short of the end. A hall 12 m
    // long has positions at 2.5, 6.0 and 9.5, tried on both sides.
    for (float t = 2.5f; t < length - 1.5f; t += kHallPropSpacing * 0.5f) {
      for (float s : {-1.0f, 1.0f}) {
        // The wall at this side of the rectangle, and the facing into the hall.
        const float wx = alongX ? r.xMin + t : (s < 0 ? r.xMin : r.xMax);
        const float wz = alongX ? (s < 0 ? r.zMin : r.zMax) : r.zMin + t;
        const Vector3 into = alongX ? Vector3{0, 0, -s} : Vector3{-s, 0, 0};
        // Looks 0.3 m behind the wall line. If another hall rectangle lies there, this is a
        // junction and not a wall, and a prop would stand across the passage.
        if (OpenBeyond(wx - into.x * 0.3f, wz - into.z * 0.3f)) continue;
        // Bench and lockers alternate over the positions that have a wall, whether or not Place
        // then accepts them.
        const bool bench = (n++ % 2) == 0;
        const Prop prop = bench ? Prop::Bench : Prop::HallLockers;
        // Half the prop's depth plus the gap sets its back just off the wall: a depth of 0.4 m
        // would put the centre 0.23 m into the hall.
        const float half = prop_meshes::Size(prop).z * 0.5f;
        const Vector3 at = Vector3{wx, 0.0f, wz} + into * (half + kWallGap);
        Place(parent, prop, bench ? "HallBench" : "HallLockers", at, YawFacing(into),
              bench ? "desk_wood" : "hall_locker", Kind::Static);
      }
    }
  }
}

void FurnitureBuilder::BuildSetDressing() {
  const SchoolLayout& layout = context_.layout;
  // Both lists must be filled before the first Place call, which tests against them; rooms, doors
  // and points have to be in the scene by now.
  spots_ = GatherSpots(context_.engine, layout);
  GatherKeepOuts();
  // Stains and grime darken what lies under them.
  for (const char* name : {"stain", "grime"}) {
    const lb::MaterialPtr m = context_.materials.Named(name);
    lb::Color c = m->color();
    c.a = 0.7f;
    m->SetColor(c);
    m->SetShader("Legacy Shaders/Transparent/Diffuse");
  }
  // BlockedSpots finds the dressing by this name, so everything placed here must stay below this
  // object.
  GameObject* root = context_.Child(context_.root, kSetDressingName, Vector3::zero());
  unsigned seed = 1;
  for (const auto& room : layout.rooms) {
    GameObject* parent = context_.Child(root, room.name, room.rect.Center(room.floorY));
    const Vector3 corner{room.rect.xMin, room.floorY, room.rect.zMin};
    // Desks, staff chairs and crates come before the general dressing, so a bin or shelf gives way
    // to them when space is short.
    if (room.type == RoomType::ClassRoom) DressClassRoom(parent, room, corner);
    if (room.type == RoomType::StaffRoom) DressStaffRoom(parent, room, corner);
    if (room.name == "Storage") DressStorage(parent, room, corner);
    // The seed counts rooms in layout order from 1, so inserting a room changes the stains and
    // grime of those after it.
    DressEveryRoom(parent, room, corner, seed++);
    DoorSigns(parent, room);
  }
  for (const auto& hall : layout.halls) DressHall(context_.Child(root, "Hall " + hall.label, Vector3::zero()), hall);
}

}  // namespace content
