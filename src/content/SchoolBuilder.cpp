#include "content/SchoolBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/GameManagerRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "player/PlayerRig.h"
#include "stalker/AIInteractibleObject.h"
#include "stalker/AIRoom.h"
#include "stalker/AIRoomManager.h"
#include "stalker/AISpawner.h"
#include "stalker/PatrolPoint.h"
#include "stalker/RandomSpawner.h"
#include "stalker/RoomPoint.h"
#include "stalker/StalkPoint.h"
#include "stalker/StalkPointGroup.h"
#include "stalker/Waypoint.h"
#include "stalker/WaypointGroup.h"
#include "world/CustomTag.h"

namespace content {
namespace {

constexpr float kWall = 0.2f;     // wall and slab thickness, metres
constexpr float kSpotOut = 0.8f;  // standing spots in front of doors and switches, metres
constexpr float kEyeHeight = 1.6f;

using lb::GameObject;
using lb::Vector3;

std::vector<LayoutRect> SubtractRect(const LayoutRect& a, const LayoutRect& hole) {
  if (hole.xMin >= a.xMax || hole.xMax <= a.xMin || hole.zMin >= a.zMax || hole.zMax <= a.zMin) return {a};
  std::vector<LayoutRect> out;
  const float hx0 = std::max(a.xMin, hole.xMin), hx1 = std::min(a.xMax, hole.xMax);
  const float hz0 = std::max(a.zMin, hole.zMin), hz1 = std::min(a.zMax, hole.zMax);
  if (hz0 > a.zMin) out.push_back({a.xMin, a.zMin, a.xMax, hz0});
  if (hz1 < a.zMax) out.push_back({a.xMin, hz1, a.xMax, a.zMax});
  if (hx0 > a.xMin) out.push_back({a.xMin, hz0, hx0, hz1});
  if (hx1 < a.xMax) out.push_back({hx1, hz0, a.xMax, hz1});
  return out;
}

// `rect` with every hole cut out, as the rectangles that are left.
std::vector<LayoutRect> CutHoles(const LayoutRect& rect, const std::vector<LayoutRect>& holes) {
  std::vector<LayoutRect> parts{rect};
  for (const auto& hole : holes) {
    std::vector<LayoutRect> next;
    for (const auto& p : parts) {
      auto cut = SubtractRect(p, hole);
      next.insert(next.end(), cut.begin(), cut.end());
    }
    parts = std::move(next);
  }
  return parts;
}

class Builder {
 public:
  Builder(lb::Engine& engine, const SchoolLayout& layout) : engine_(engine), layout_(layout) {}

  GameObject* Build(const SchoolBuildOptions& options) {
    MakeMaterials();
    // Door leaves, locker doors, switches and keys move or vanish: they are not walkable ground
    // nor walls for the navmesh (doors block paths through their obstacles instead).
    engine_.Get<lb::NavigationWorld>().bakeMask = ~lb::LayerMask::Of(kInteractLayer);
    root_ = engine_.CreateGameObject("School");
    GameObject* manager = Child(root_, "AIRoomManager", Vector3::zero());
    manager->AddComponent<AIRoomManager>();
    waypoints_ = Child(root_, "Waypoints", Vector3::zero());
    waypoints_->AddComponent<WaypointGroup>();
    stalkGroupObject_ = Child(root_, "StalkPoints", Vector3::zero());
    stalkGroup_ = stalkGroupObject_->AddComponent<StalkPointGroup>();
    fallbacks_ = Child(root_, "StalkPointFallbacks", Vector3::zero());

    BuildOuterWalls();
    BuildNightLighting();
    for (const auto& room : layout_.rooms) BuildRoom(room);
    for (const auto& hall : layout_.halls) BuildHall(hall);
    for (const auto& s : layout_.stalkPoints) MakeStalkPoint(s, nullptr);
    BuildExit();
    BuildFeatures();
    BuildStalker();
    BuildZombieMarkers();

    if (options.withGameManager) CreateGameManagerObject(engine_);
    if (options.withPlayer) CreatePlayerRig(engine_, layout_.playerStart.at, layout_.playerStart.yaw);
    return root_;
  }

 private:
  // --- objects and geometry ---
  GameObject* Child(GameObject* parent, const std::string& name, const Vector3& worldPosition, float yaw = 0.0f) {
    GameObject* go = engine_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->transform().SetPositionAndRotation(worldPosition, lb::Quaternion::Euler(0.0f, yaw, 0.0f));
    return go;
  }

  void MakeMaterials() {
    // Every renderer material the builder uses exists even when the layout does not style it.
    for (const char* name : {"floor_tiles", "concrete", "painted_wall", "wood", "metal_locker", "chalkboard", "water",
                             "lamp", "screen", "keypad"}) {
      materials_[name] = lb::Material::Create(name);
    }
    for (const auto& m : layout_.materials) {
      auto& mat = materials_[m.name];
      if (!mat) mat = lb::Material::Create(m.name);
      mat->SetColor(m.color);
      if (!m.texture.empty()) mat->SetProceduralTexture(m.texture);
    }
  }

  lb::MaterialPtr MaterialNamed(const std::string& name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    lb::Log::Error("School layout: unknown material \"" + name + "\", using concrete");
    return materials_["concrete"];
  }

  void AddMesh(GameObject* go, const std::string& material, lb::PrimitiveType type = lb::PrimitiveType::Box,
               bool isStatic = true) {
    go->AddComponent<lb::MeshFilter>()->SetPrimitive(type);
    auto* r = go->AddComponent<lb::MeshRenderer>();
    r->SetSharedMaterial(MaterialNamed(material));
    r->isStatic = isStatic;
  }

  // A box of `size` centred at `center` (world), turned by yaw then pitch; a collider unless
  // `collide` is false. The box is a leaf: its scale carries the size.
  GameObject* Box(GameObject* parent, const std::string& name, const Vector3& center, const Vector3& size,
                  const std::string& material, bool collide = true, float yaw = 0.0f, float pitch = 0.0f,
                  bool isStatic = true) {
    GameObject* go = engine_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->transform().SetPositionAndRotation(center, lb::Quaternion::Euler(pitch, yaw, 0.0f));
    go->transform().SetLocalScale(size);
    if (!material.empty()) AddMesh(go, material, lb::PrimitiveType::Box, isStatic);
    if (collide) go->AddComponent<lb::BoxCollider>();
    return go;
  }

  GameObject* Trigger(GameObject* parent, const std::string& name, const std::string& tag, const Vector3& center,
                      const Vector3& size) {
    GameObject* go = Box(parent, name, center, size, "", true);
    go->GetComponent<lb::BoxCollider>()->SetIsTrigger(true);
    go->SetTag(tag);
    return go;
  }

  GameObject* Floor(GameObject* parent, const std::string& name, const LayoutRect& r, float y, AIFloor kind,
                    AIRoom* room, const std::string& label, int camera, const std::string& material = "floor_tiles") {
    GameObject* go = Box(parent, name, {(r.xMin + r.xMax) * 0.5f, y - kWall * 0.5f, (r.zMin + r.zMax) * 0.5f},
                         {r.width(), kWall, r.depth()}, material);
    go->SetTag("Floor");
    auto* tag = go->AddComponent<CustomTag>();
    tag->aiFloorType = kind;
    tag->room = room;
    tag->Tag = label;
    tag->cameraRecordTag = camera;
    return go;
  }

  // Floors minus every shaft opening.
  void Floors(GameObject* parent, const std::string& name, const LayoutRect& rect, float y, AIFloor kind, AIRoom* room,
              const std::string& label, int camera, const std::string& material = "floor_tiles") {
    std::vector<LayoutRect> openings;
    for (const auto& shaft : layout_.shafts) {
      if (std::fabs(shaft.topY - y) <= 0.01f) openings.push_back(shaft.rect);
    }
    for (const auto& p : CutHoles(rect, openings)) Floor(parent, name, p, y, kind, room, label, camera, material);
  }

  void Slab(GameObject* parent, const std::string& name, const LayoutRect& r, float bottomY,
            const std::vector<LayoutRect>& holes = {}) {
    for (const auto& p : CutHoles(r, holes)) {
      Box(parent, name, {(p.xMin + p.xMax) * 0.5f, bottomY + kWall * 0.5f, (p.zMin + p.zMax) * 0.5f},
          {p.width(), kWall, p.depth()}, "concrete");
    }
  }

  struct WallFrame {
    Vector3 origin;  // the wall's west or south end on its centre line, at floor height
    Vector3 along;   // unit, +x or +z
    Vector3 inward;  // unit, towards the room
    float length = 0.0f;
    float baseYaw = 0.0f;   // yaw at which a leaf along `along` is closed
    float openSign = 1.0f;  // yaw sign that swings a leaf inwards
  };

  static WallFrame FrameFor(const LayoutRect& r, WallSide side, float y, bool inset) {
    const float off = inset ? kWall * 0.5f : -kWall * 0.5f;
    WallFrame f;
    switch (side) {
      case WallSide::South:
        f = {{r.xMin, y, r.zMin + off}, Vector3::right(), Vector3::forward(), r.width(), 0.0f, -1.0f};
        break;
      case WallSide::North:
        f = {{r.xMin, y, r.zMax - off}, Vector3::right(), Vector3::back(), r.width(), 0.0f, 1.0f};
        break;
      case WallSide::West:
        f = {{r.xMin + off, y, r.zMin}, Vector3::forward(), Vector3::right(), r.depth(), -90.0f, 1.0f};
        break;
      case WallSide::East:
        f = {{r.xMax - off, y, r.zMin}, Vector3::forward(), Vector3::left(), r.depth(), -90.0f, -1.0f};
        break;
    }
    return f;
  }

  // One wall with its door gaps: solid pieces full height, a lintel over each gap. The wall runs
  // from `trim` to length - `trim` along the frame (a negative trim reaches past the ends).
  void Wall(GameObject* parent, const std::string& name, const WallFrame& f, float height,
            std::vector<const LayoutDoor*> doors, float trim) {
    std::sort(doors.begin(), doors.end(), [](const LayoutDoor* a, const LayoutDoor* b) { return a->at < b->at; });
    const bool alongX = f.along.x != 0.0f;
    auto piece = [&](float u0, float u1, float y0, float y1) {
      if (u1 - u0 < 0.01f || y1 - y0 < 0.01f) return;
      const Vector3 c = f.origin + f.along * ((u0 + u1) * 0.5f) + Vector3::up() * ((y0 + y1) * 0.5f);
      const Vector3 size = alongX ? Vector3{u1 - u0, y1 - y0, kWall} : Vector3{kWall, y1 - y0, u1 - u0};
      Box(parent, name, c, size, "painted_wall");
    };
    float u = trim;
    for (const LayoutDoor* d : doors) {
      const float gapStart = d->at - d->width * 0.5f;
      const float gapEnd = d->at + d->width * 0.5f;
      piece(u, gapStart, 0.0f, height);
      piece(gapStart, gapEnd, d->height, height);
      u = gapEnd;
    }
    piece(u, f.length - trim, 0.0f, height);
  }

  // The four walls of `rect` from floor height `y`, with the doors that stand in them. Inset walls
  // stand inside the rectangle, the north and south ones between the west and east ones; outset
  // walls stand outside it, the west and east ones reaching over the corners.
  void WallsAround(GameObject* parent, const std::string& name, const LayoutRect& rect, float y, float height,
                   bool inset, const std::vector<const LayoutDoor*>& doors) {
    for (WallSide side : {WallSide::South, WallSide::North, WallSide::West, WallSide::East}) {
      std::vector<const LayoutDoor*> inSide;
      for (const LayoutDoor* d : doors) {
        if (d->side == side) inSide.push_back(d);
      }
      const bool northSouth = side == WallSide::North || side == WallSide::South;
      const float trim = inset ? (northSouth ? kWall : 0.0f) : (northSouth ? 0.0f : -kWall);
      Wall(parent, name, FrameFor(rect, side, y, inset), height, std::move(inSide), trim);
    }
  }

  // The door frame, the leaf (hinged at the gap's low end) with one collider per face, the
  // standing spot on each side and the door's AIInteractibleObject.
  AIInteractibleObject* Door(GameObject* parent, const LayoutDoor& d, const WallFrame& f, AIRoom* room,
                             const std::string& defaultName) {
    const Vector3 centre = f.origin + f.along * d.at;
    GameObject* frame = Child(parent, (d.name.empty() ? defaultName : d.name) + " frame", centre, f.baseYaw);
    const bool alongX = f.along.x != 0.0f;
    for (float s : {-1.0f, 1.0f}) {
      const Vector3 post = centre + f.along * (s * (d.width * 0.5f + 0.04f)) + Vector3::up() * (d.height * 0.5f);
      Box(frame, "DoorFramePost", post,
          alongX ? Vector3{0.08f, d.height, kWall + 0.04f} : Vector3{kWall + 0.04f, d.height, 0.08f}, "wood", false);
    }
    const Vector3 hinge = centre - f.along * (d.width * 0.5f);
    GameObject* leaf =
        Child(parent, d.name.empty() ? defaultName : d.name, hinge, f.baseYaw + f.openSign * d.openAngle);
    leaf->SetTag("Door");
    leaf->SetLayer(kInteractLayer);
    const float w = d.width - 0.04f;
    const float t = 0.05f;
    // Leaf visual and the two face colliders, in the leaf's closed frame (its local +x runs along the wall).
    auto local = [&](float x, float y, float z) { return leaf->transform().TransformPoint({x, y, z}); };
    GameObject* panel = Box(leaf, "DoorPanel", local(w * 0.5f + 0.02f, d.height * 0.5f, 0.0f), {w, d.height - 0.02f, t},
                            "wood", false, leaf->transform().eulerAngles().y, 0.0f, false);
    panel->SetLayer(kInteractLayer);
    auto* obstacle = leaf->AddComponent<lb::NavMeshObstacle>();
    obstacle->center = {w * 0.5f, d.height * 0.5f, 0.0f};
    obstacle->size = {w, d.height, 0.2f};
    obstacle->carving = false;

    auto* ai = leaf->AddComponent<AIInteractibleObject>();
    ai->interactibleType = AIInteractibleType::Door;
    ai->room = room;
    ai->pointsOfInteraction.emplace_back(Child(frame, "DoorSpot0", centre - f.inward * kSpotOut));
    ai->pointsOfInteraction.emplace_back(Child(frame, "DoorSpot1", centre + f.inward * kSpotOut));
    // The face colliders are what a ray meets. The stalker's door probe takes the object it hits
    // only when that object is named exactly "door" and carries the door's marker, so each face
    // is named so and carries a marker with the same room and standing spots. The door-side
    // handles of the world objects system go on these faces and the leaf's marker lists them.
    for (int side = 0; side < 2; ++side) {
      const float z = (side == 0 ? -1.0f : 1.0f) * t * 0.25f;
      GameObject* face = Box(leaf, "door", local(w * 0.5f + 0.02f, d.height * 0.5f, z), {w, d.height - 0.02f, t * 0.5f},
                             "", true, leaf->transform().eulerAngles().y);
      face->SetTag("Door");
      face->SetLayer(kInteractLayer);
      auto* faceMarker = face->AddComponent<AIInteractibleObject>();
      faceMarker->interactibleType = AIInteractibleType::Door;
      faceMarker->room = room;
      faceMarker->pointsOfInteraction = ai->pointsOfInteraction;
    }
    return ai;
  }

  // --- building parts ---
  void BuildOuterWalls() {
    GameObject* walls = Child(root_, "OuterWalls", Vector3::zero());
    const auto& o = layout_.outer;
    std::vector<const LayoutDoor*> doors;
    for (const auto& d : o.doors) doors.push_back(&d);
    doors.push_back(&layout_.exit.door);
    WallsAround(walls, "OuterWall", o.rect, 0.0f, o.height, false, doors);
  }

  void BuildRoom(const LayoutRoom& data) {
    const Vector3 corner{data.rect.xMin, data.floorY, data.rect.zMin};
    auto at = [&](const Vector3& local) { return corner + local; };
    GameObject* go = Child(root_, data.name, data.rect.Center(data.floorY));
    auto* room = go->AddComponent<AIRoom>();
    room->roomName = data.name;
    room->roomType = data.type;

    Floors(go, data.name + " floor", data.rect, data.floorY, AIFloor::Room, room, data.name, -1);
    Slab(go, "Ceiling", data.rect, data.floorY + data.ceiling);
    std::vector<const LayoutDoor*> doors;
    for (const auto& d : data.doors) doors.push_back(&d);
    WallsAround(go, "Wall", data.rect, data.floorY, data.ceiling, true, doors);
    int doorIndex = 0;
    for (const auto& d : data.doors) {
      const WallFrame f = FrameFor(data.rect, d.side, data.floorY, true);
      const std::string name = data.name + (doorIndex == 0 ? " door" : " door" + std::to_string(doorIndex));
      room->door.emplace_back(Door(go, d, f, room, name));
      ++doorIndex;
    }

    int lockerIndex = 0;
    for (const auto& l : data.lockers) room->lockers.emplace_back(Locker(go, room, at(l.at), l.yaw, lockerIndex++));

    if (data.hasSwitch) {
      const Vector3 p = at(data.lightSwitch.at);
      GameObject* plate = Box(go, data.name + " switch", p, {0.12f, 0.16f, 0.04f}, "painted_wall", true,
                              data.lightSwitch.yaw, 0.0f, false);
      plate->SetLayer(kInteractLayer);
      // The plate is scaled; its stand spot and lamps hang off the room instead.
      auto* ai = plate->AddComponent<AIInteractibleObject>();
      ai->interactibleType = AIInteractibleType::Switch;
      ai->room = room;
      const Vector3 front = lb::Quaternion::Euler(0, data.lightSwitch.yaw, 0) * Vector3::forward();
      ai->pointsOfInteraction.emplace_back(Child(go, "SwitchSpot", Vector3{p.x, data.floorY, p.z} + front * kSpotOut));
      room->lightSwitch = ai;
    }
    GameObject* lamps = Child(go, "CeilingLights", data.rect.Center(data.floorY + data.ceiling));
    for (const auto& l : data.lights) Lamp(lamps, at(l), false);

    GameObject* keys = Child(go, "KeySpots", data.rect.Center(data.floorY));
    for (const auto& k : data.keySpots) room->keySpawnPoints.emplace_back(Child(keys, "KeySpot", at(k)));
    for (size_t i = 0; i < data.waitingForPlayer.size(); ++i) {
      const char* name = i == 0 ? "WaitOutsideDoor" : "AmbushSpot";
      room->pointsForWaitingPlayer.emplace_back(Child(go, name, at(data.waitingForPlayer[i])));
    }
    for (const auto& p : data.waitingInside) room->pointsForWaitingInside.emplace_back(Child(go, "LurkSpot", at(p)));

    if (data.hasWaypoint) {
      GameObject* wp = Child(waypoints_, "RoomWaypoint " + data.name, at(data.waypoint));
      auto* w = wp->AddComponent<Waypoint>();
      w->wayPointType = WayPointType::Room;
      w->room = room;
      room->roomPoint = w;
    }
    if (data.hasDoorStalkPoint) {
      LayoutStalkPoint s = data.doorStalkPoint;
      s.at = at(s.at);
      for (auto& fb : s.fallbacks) fb.at = at(fb.at);
      MakeStalkPoint(s, room);
    }
    if (data.hasBoard) Board(go, at(data.board.at), data.board.yaw);
    for (const auto& m : data.monitors) {
      GameObject* monitor = Box(go, "Monitor", at(m.at), {0.6f, 0.4f, 0.08f}, "screen", true, m.yaw, 0.0f);
      monitor->SetLayer(kInteractLayer);
    }
    for (const auto& b : data.furniture) {
      Box(go, b.name.empty() ? "Furniture" : b.name, at(b.center), b.size, b.material, true, b.yaw, b.pitch);
    }
    if (data.hasPowerSwitch) {
      GameObject* lever = Box(go, "PowerSwitch", at(data.powerSwitch.at), {0.3f, 0.5f, 0.15f}, "metal_locker", true,
                              data.powerSwitch.yaw, 0.0f, false);
      lever->SetLayer(kInteractLayer);
      auto* ai = lever->AddComponent<AIInteractibleObject>();
      ai->interactibleType = AIInteractibleType::Switch;
      ai->room = room;
      const Vector3 front = lb::Quaternion::Euler(0, data.powerSwitch.yaw, 0) * Vector3::forward();
      const Vector3 p = at(data.powerSwitch.at);
      ai->pointsOfInteraction.emplace_back(
          Child(go, "PowerSwitchSpot", Vector3{p.x, data.floorY, p.z} + front * kSpotOut));
    }
  }

  // A cabinet the player can stand in: back, sides and top panels, the inner floor tagged as this
  // locker, and the door leaf named exactly "locker" that the stalker and the player work.
  AIInteractibleObject* Locker(GameObject* parent, AIRoom* room, const Vector3& base, float yaw, int index) {
    constexpr float kInnerW = 1.15f, kInnerD = 1.05f, kHeight = 2.4f, kPanel = 0.05f;
    constexpr float kOpenAngle = 100.0f;
    GameObject* cabinet = Child(parent, "Locker" + std::to_string(index), base, yaw);
    auto local = [&](float x, float y, float z) { return cabinet->transform().TransformPoint({x, y, z}); };
    const float hw = kInnerW * 0.5f + kPanel * 0.5f;
    const float hd = kInnerD * 0.5f;
    Box(cabinet, "LockerBack", local(0, kHeight * 0.5f, -hd - kPanel * 0.5f), {kInnerW + 2 * kPanel, kHeight, kPanel},
        "metal_locker", true, yaw);
    Box(cabinet, "LockerSide", local(-hw, kHeight * 0.5f, 0), {kPanel, kHeight, kInnerD}, "metal_locker", true, yaw);
    Box(cabinet, "LockerSide", local(hw, kHeight * 0.5f, 0), {kPanel, kHeight, kInnerD}, "metal_locker", true, yaw);
    Box(cabinet, "LockerTop", local(0, kHeight + kPanel * 0.5f, 0), {kInnerW + 2 * kPanel, kPanel, kInnerD + kPanel},
        "metal_locker", true, yaw);

    GameObject* hinge = Child(cabinet, "locker", local(-kInnerW * 0.5f, 0, hd + kPanel * 0.5f), yaw - kOpenAngle);
    hinge->SetLayer(kInteractLayer);
    // The leaf's collider sits on the "locker" object itself: the interaction ray and the
    // stalker's probes take the object they hit by its name and its components.
    auto* leafCollider = hinge->AddComponent<lb::BoxCollider>();
    leafCollider->SetCenter({kInnerW * 0.5f, kHeight * 0.5f, 0.0f});
    leafCollider->SetSize({kInnerW, kHeight - 0.05f, 0.04f});
    auto hingeLocal = [&](float x, float y, float z) { return hinge->transform().TransformPoint({x, y, z}); };
    GameObject* panel = Box(hinge, "LockerDoorPanel", hingeLocal(kInnerW * 0.5f, kHeight * 0.5f, 0),
                            {kInnerW, kHeight - 0.05f, 0.04f}, "metal_locker", false, yaw - kOpenAngle, 0.0f, false);
    panel->SetLayer(kInteractLayer);
    auto* ai = hinge->AddComponent<AIInteractibleObject>();
    ai->isLocker = true;
    ai->room = room;
    ai->pointsOfInteraction.emplace_back(Child(cabinet, "LockerFrontSpot", local(0, 0, hd + 1.0f)));
    ai->pointsOfInteraction.emplace_back(Child(cabinet, "LockerSideSpot", local(hw + 0.8f, 0, hd + 0.3f)));

    GameObject* floor =
        Box(cabinet, "LockerFloor", local(0, 0.025f, 0), {kInnerW, 0.05f, kInnerD}, "metal_locker", true, yaw);
    floor->SetTag("Floor");
    auto* tag = floor->AddComponent<CustomTag>();
    tag->aiFloorType = AIFloor::Locker;
    tag->room = room;
    tag->locker = ai;
    return ai;
  }

  // With the power off the only light is the moon through the windows: a cold ambient and a weak
  // directional light give the walls some shape, so the halls read as dark, not as black.
  void BuildNightLighting() {
    lb::RenderSettings& night = engine_.Get<lb::RenderWorld>().settings;
    night.ambientLight = lb::Color(0.11f, 0.12f, 0.17f);
    night.fogColor = lb::Color(0.03f, 0.035f, 0.05f);
    night.fogDensity = 0.05f;
    GameObject* moon = Child(root_, "Moonlight", Vector3::zero());
    moon->transform().SetEulerAngles({55.0f, 35.0f, 0.0f});
    auto* light = moon->AddComponent<lb::Light>();
    light->lightType = lb::LightType::Directional;
    light->color = lb::Color(0.55f, 0.62f, 0.85f);
    light->intensity = 0.3f;
  }

  void Lamp(GameObject* parent, const Vector3& at, bool on) {
    GameObject* lamp = Child(parent, "CeilingLight", at);
    auto* light = lamp->AddComponent<lb::Light>();
    light->lightType = lb::LightType::Point;
    light->range = 7.0f;
    light->intensity = 1.2f;
    light->color = lb::Color(1.0f, 0.95f, 0.85f);
    // The building's power is off when a game starts; the power system lights the lamps.
    light->SetEnabled(on);
    Box(lamp, "LampShade", at + Vector3::down() * 0.05f, {0.6f, 0.08f, 0.6f}, "lamp", false);
  }

  // A chalkboard with four digit slots, slot k standing for the k-th digit of the keypad code.
  void Board(GameObject* parent, const Vector3& at, float yaw) {
    GameObject* board = Child(parent, "Board", at, yaw);
    Box(board, "BoardSurface", at, {2.4f, 1.2f, 0.05f}, "chalkboard", true, yaw);
    for (int k = 0; k < 4; ++k) {
      const Vector3 p = board->transform().TransformPoint({-0.75f + 0.5f * k, 0.0f, 0.03f});
      GameObject* slot = Child(board, "DigitSlot" + std::to_string(k), p, yaw + 180.0f);
      slot->transform().SetLocalScale({0.4f, 0.5f, 1.0f});
      AddMesh(slot, "chalkboard", lb::PrimitiveType::Quad, false);
    }
  }

  void MakeStalkPoint(const LayoutStalkPoint& s, AIRoom* room) {
    const bool right = s.name.find("Right") != std::string::npos;
    // The eye spot, leaning out to the side of her pose.
    auto eye = [&](const Vector3& at, float yaw) {
      const Vector3 side = lb::Quaternion::Euler(0, yaw, 0) * Vector3::right() * (right ? s.peek : -s.peek);
      return at + Vector3::up() * kEyeHeight + side;
    };
    GameObject* go = Child(stalkGroupObject_, s.name, s.at, s.yaw);
    auto* point = go->AddComponent<StalkPoint>();
    GameObject* mid = Child(go, "midPoint", eye(s.at, s.yaw));
    GameObject* pointer = Child(go, "pointer", s.at, s.yaw);
    point->midPoint = mid;
    point->pointer = pointer;
    point->isDoorStalkPoint = s.door;
    point->isStalkingRight = right;
    point->roomStalkPoint = room;
    stalkGroup_->StalkPoints.emplace_back(point);
    for (const auto& fb : s.fallbacks) {
      GameObject* fgo = Child(fallbacks_, s.name + " fallback", fb.at, fb.yaw);
      auto* f = fgo->AddComponent<StalkPoint>();
      f->midPoint = Child(fgo, "midPoint", eye(fb.at, fb.yaw));
      f->pointer = Child(fgo, "pointer", fb.at, fb.yaw);
      point->hideBackStalkPoint.emplace_back(f);
    }
    // A search that finds no spot at all keeps the spot it chose before, which may be a fallback,
    // and moves on to one of that spot's fallbacks: a fallback falls back to its siblings.
    for (const auto& f : point->hideBackStalkPoint) f->hideBackStalkPoint = point->hideBackStalkPoint;
  }

  void BuildHall(const LayoutHall& hall) {
    GameObject* go = Child(root_, "Hall " + hall.label, hall.rects.front().Center());
    for (const auto& r : hall.rects) {
      Floors(go, "Hall " + hall.label + " floor", r, 0.0f, AIFloor::Hall, nullptr, hall.label, hall.camera);
      Slab(go, "Ceiling", r, hall.ceiling);
      // Search waypoints along the long axis, the first half a spacing in from the end.
      const bool alongX = r.width() >= r.depth();
      const float length = alongX ? r.width() : r.depth();
      const int count = std::max(1, static_cast<int>(std::floor(length / hall.waypointSpacing)));
      const float step = length / static_cast<float>(count);
      for (int i = 0; i < count; ++i) {
        const float u = step * (i + 0.5f);
        const Vector3 p = alongX ? Vector3{r.xMin + u, 0.0f, (r.zMin + r.zMax) * 0.5f}
                                 : Vector3{(r.xMin + r.xMax) * 0.5f, 0.0f, r.zMin + u};
        Child(waypoints_, "Waypoint " + hall.label, p)->AddComponent<Waypoint>();
      }
    }
    for (const auto& l : hall.lights) Lamp(go, l, false);
    if (hall.hasCamera) {
      GameObject* cam = Child(go, "SecurityCamera " + hall.label, hall.cameraPose.at, hall.cameraPose.yaw);
      cam->transform().Rotate({25.0f, 0.0f, 0.0f});
      auto* camera = cam->AddComponent<lb::Camera>();
      camera->fieldOfView = 70.0f;
      camera->SetEnabled(false);  // the CCTV system renders it into a monitor texture
      Box(cam, "CameraBody", hall.cameraPose.at, {0.15f, 0.15f, 0.3f}, "metal_locker", false, hall.cameraPose.yaw);
    }
  }

  void BuildExit() {
    const LayoutExit& e = layout_.exit;
    GameObject* go = Child(root_, "Exit", e.porch.Center());
    auto* room = go->AddComponent<AIRoom>();
    room->roomName = "Exit";
    room->roomType = RoomType::SideRoom;
    // The porch is the exit's room, so the door's inside is outside the building.
    WallFrame f = FrameFor(layout_.outer.rect, e.door.side, 0.0f, false);
    f.inward = -f.inward;
    LayoutDoor door = e.door;
    if (door.name.empty()) door.name = "ExitDoor";
    room->door.emplace_back(Door(go, door, f, room, door.name));
    Floor(go, "Exit floor", e.porch, 0.0f, AIFloor::Normal, nullptr, "", -1, "concrete");
    Trigger(go, "ExitTrigger", "Untagged", e.volumeCenter, e.volumeSize);

    GameObject* keypad = Child(go, "Keypad", e.keypad.at, e.keypad.yaw);
    Box(keypad, "KeypadBody", e.keypad.at, {0.25f, 0.35f, 0.05f}, "keypad", true, e.keypad.yaw);
    auto local = [&](float x, float y) { return keypad->transform().TransformPoint({x, y, 0.03f}); };
    Box(keypad, "KeypadDisplay", local(0, 0.12f), {0.2f, 0.06f, 0.01f}, "screen", false, e.keypad.yaw, 0.0f, false);
    Box(keypad, "LedRed", local(-0.08f, 0.165f), {0.02f, 0.02f, 0.01f}, "lamp", false, e.keypad.yaw, 0.0f, false);
    Box(keypad, "LedGreen", local(0.08f, 0.165f), {0.02f, 0.02f, 0.01f}, "lamp", false, e.keypad.yaw, 0.0f, false);
    // Keys 1-9 in a grid, then delete (10), 0 and enter (11) on the bottom row.
    const int order[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11};
    for (int i = 0; i < 12; ++i) {
      const float x = -0.06f + 0.06f * static_cast<float>(i % 3);
      const float y = 0.06f - 0.055f * static_cast<float>(i / 3);
      GameObject* key = Box(keypad, "KeypadButton" + std::to_string(order[i]), local(x, y), {0.045f, 0.04f, 0.015f},
                            "keypad", true, e.keypad.yaw, 0.0f, false);
      key->SetLayer(kInteractLayer);
    }
  }

  void BuildFeatures() {
    GameObject* go = Child(root_, "Features", Vector3::zero());
    for (const auto& l : layout_.ladders) {
      const lb::Quaternion facing = lb::Quaternion::Euler(0, l.yaw, 0);
      // The climber faces the wall: the trigger lies in front of it, the rails against it.
      const Vector3 front = facing * Vector3::back();
      const Vector3 centre = l.bottom + Vector3::up() * ((l.height + 1.2f) * 0.5f) + front * 0.35f;
      Trigger(go, l.name.empty() ? "Ladder" : l.name, "Ladder", centre, {l.width, l.height + 1.2f, 0.7f})
          ->transform()
          .SetRotation(facing);
      // Solid rails: climbing also pushes the climber forward, and where nothing stands behind the
      // ladder (the open basement under a shaft) a climber would walk through it instead of up.
      Box(go, "LadderRails", l.bottom + Vector3::up() * (l.height * 0.5f) + front * 0.05f, {l.width, l.height, 0.06f},
          "metal_locker", true, l.yaw);
    }
    for (const auto& c : layout_.crawlZones)
      Trigger(go, c.name.empty() ? "CrawlZone" : c.name, "StartCrawl", c.center, c.size);
    for (const auto& b : layout_.lowPassages)
      Box(go, b.name.empty() ? "LowPassage" : b.name, b.center, b.size, b.material, true, b.yaw, b.pitch);
    for (const auto& b : layout_.ramps) {
      GameObject* ramp =
          Box(go, b.name.empty() ? "SteepRamp" : b.name, b.center, b.size, b.material, true, b.yaw, b.pitch);
      ramp->SetTag("Floor");
      ramp->AddComponent<CustomTag>();
    }
    for (const auto& b : layout_.extraGeometry)
      Box(go, b.name.empty() ? "Partition" : b.name, b.center, b.size, b.material, true, b.yaw, b.pitch);
    std::vector<LayoutRect> holes;
    for (const auto& s : layout_.shafts) {
      holes.push_back(s.rect);
      GameObject* shaft = Child(go, s.name.empty() ? "ElevatorShaft" : s.name, s.rect.Center(s.bottomY));
      float bottom = s.bottomY;
      for (const auto& b : layout_.basements) {
        if (b.rect.Contains(s.rect.Center().x, s.rect.Center().z)) bottom = b.floorY + b.ceiling;
      }
      WallsAround(shaft, "ShaftWall", s.rect, bottom, s.topY - bottom, false, {});
    }
    for (const auto& b : layout_.basements) {
      GameObject* base = Child(go, b.label.empty() ? "Basement" : b.label, b.rect.Center(b.floorY));
      Floor(base, "Basement floor", b.rect, b.floorY, AIFloor::Normal, nullptr, b.label, -1, "concrete");
      Slab(base, "BasementCeiling", b.rect, b.floorY + b.ceiling, holes);
      WallsAround(base, "BasementWall", b.rect, b.floorY, b.ceiling, true, {});
    }
    for (const auto& w : layout_.water) {
      Trigger(go, w.name.empty() ? "Water" : w.name, "Water", w.center, w.size);
      GameObject* surface = Box(go, "WaterSurface", w.center + Vector3::up() * (w.size.y * 0.5f - 0.15f),
                                {w.size.x, 0.02f, w.size.z}, "water", false);
      surface->SetTag("Water");
    }
  }

  void BuildStalker() {
    GameObject* stalker = Child(root_, "Velmora", layout_.stalkerStart);
    Box(stalker, "VelmoraBody", layout_.stalkerStart + Vector3::up() * 0.9f, {0.5f, 1.8f, 0.4f}, "painted_wall", false,
        0.0f, 0.0f, false);
    auto* agent = stalker->AddComponent<lb::NavMeshAgent>();
    agent->speed = 2.0f;
    GameObject* spawnerGo = Child(root_, "RandomSpawner", Vector3::zero());
    auto* spawner = spawnerGo->AddComponent<RandomSpawner>();
    spawner->aIEnemy = stalker;
    for (const auto& pair : layout_.stalkerSpots) {
      spawner->randomPositions.emplace_back(Child(spawnerGo, "StartSpot", pair.start));
      spawner->hideAndSeekPos.emplace_back(Child(spawnerGo, "CountingSpot", pair.count));
    }
  }

  void BuildZombieMarkers() {
    if (layout_.patrolPoints.empty() && layout_.zombieSpots.empty()) return;
    GameObject* go = Child(root_, "PatrolPoints", Vector3::zero());
    for (const auto& p : layout_.patrolPoints) {
      auto* patrol = Child(go, "PatrolPoint", p.at, p.yaw)->AddComponent<PatrolPoint>();
      patrol->radius = layout_.patrolRadius;
    }
    GameObject* spawnerGo = Child(root_, "AISpawner", Vector3::zero());
    auto* spawner = spawnerGo->AddComponent<AISpawner>();
    for (const auto& p : layout_.zombieSpots) spawner->randomPositions.emplace_back(Child(spawnerGo, "SpawnSpot", p));
  }

  lb::Engine& engine_;
  const SchoolLayout& layout_;
  std::map<std::string, lb::MaterialPtr> materials_;
  GameObject* root_ = nullptr;
  GameObject* waypoints_ = nullptr;
  GameObject* stalkGroupObject_ = nullptr;
  StalkPointGroup* stalkGroup_ = nullptr;
  GameObject* fallbacks_ = nullptr;
};

}  // namespace

void DefineGameLayers() {
  if (lb::Layers::NameToLayer("Interact") < 0) lb::Layers::Define(kInteractLayer, "Interact");
  if (lb::Layers::NameToLayer("Examine") < 0) lb::Layers::Define(kExamineLayer, "Examine");
}

lb::GameObject* BuildSchool(lb::Engine& engine, const SchoolLayout& layout, const SchoolBuildOptions& options) {
  DefineGameLayers();
  Builder builder(engine, layout);
  return builder.Build(options);
}

}  // namespace content
