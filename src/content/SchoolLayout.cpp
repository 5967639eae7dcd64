/*
 * Turns a layout's JSON into a SchoolLayout and refuses one that is malformed or beyond the
 * limits. LoadSchoolLayoutFile opens the file and hands its document to ParseSchoolLayout, whose
 * Reader walks it object by object into plain structs. Checks between entries follow, then
 * CheckLayoutLimits, where LimitChecker measures the finished structs against the outer walls.
 * Reader and LimitChecker both write to the caller's error string, which doubles as their state:
 * empty means go on, and the first fault stays in it with its member path.
 */
#include "content/SchoolLayout.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"

// Names used in layout files (these tables stand beside the reader because the enumerations'
// headers are shared with code that never reads layouts).
LB_ENUM_NAMES(RoomType, {RoomType::ClassRoom, "ClassRoom"}, {RoomType::StaffRoom, "StaffRoom"},
              {RoomType::SideRoom, "SideRoom"}, {RoomType::UtilityRoom, "UtilityRoom"})
LB_ENUM_NAMES(Type_Use, {Type_Use::Normal, "Normal"}, {Type_Use::Locked, "Locked"}, {Type_Use::Jammed, "Jammed"})

namespace content {

LB_ENUM_NAMES(WallSide, {WallSide::North, "north"}, {WallSide::South, "south"}, {WallSide::East, "east"},
              {WallSide::West, "west"})

namespace {

// Reads members of one JSON object and remembers the first fault with its member path.
class Reader {
 public:
  // `objects` counts the list items read so far by this reader and every reader inside it.
  Reader(const lb::Json& j, std::string path, std::string& error, int& objects)
      : j_(j), path_(std::move(path)), error_(error), objects_(objects) {
    if (!j_.is_object()) Fail(path_, "expected an object");
  }

  // The string is shared with the readers of enclosing and nested objects, so a fault found at any
  // depth makes all of them report false and the whole parse runs out without reading more.
  bool ok() const { return error_.empty(); }
  // Tells presence only: a member written as null counts as there, and its type is judged by the
  // read that follows.
  bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }
  // Builds the path shown in messages: "rect" inside "rooms[2]" gives "rooms[2].rect", and a
  // member of the root keeps its bare name.
  std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  // Every typed read goes through here. Null means there is nothing to read: an earlier fault, or
  // an absent member, which is a fault only when required. The callers then leave their output
  // alone, so a default set beforehand survives.
  const lb::Json* Get(const char* key, bool required) {
    if (!ok() || !j_.is_object()) return nullptr;
    auto it = j_.find(key);
    if (it == j_.end()) {
      if (required) Fail(Path(key), "missing");
      return nullptr;
    }
    return &*it;
  }

  void Number(const char* key, float& out, bool required = false) {
    if (const lb::Json* v = Get(key, required)) {
      if (!v->is_number()) return Fail(Path(key), "expected a number");
      out = v->get<float>();
    }
  }
  void Int(const char* key, int& out, bool required = false) {
    if (const lb::Json* v = Get(key, required)) {
      // A number written with a decimal point, such as 2.0, is a float to the JSON library and is
      // refused here.
      if (!v->is_number_integer()) return Fail(Path(key), "expected an integer");
      out = v->get<int>();
    }
  }
  void Text(const char* key, std::string& out, bool required = false) {
    if (const lb::Json* v = Get(key, required)) {
      if (!v->is_string()) return Fail(Path(key), "expected a string");
      out = v->get<std::string>();
    }
  }
  void Vec3(const char* key, lb::Vector3& out, bool required = false) {
    if (const lb::Json* v = Get(key, required)) ReadVec3(*v, Path(key), out);
  }
  void Rect(const char* key, LayoutRect& out, bool required = false) {
    if (const lb::Json* v = Get(key, required)) ReadRect(*v, Path(key), out);
  }
  void Vec3List(const char* key, std::vector<lb::Vector3>& out, bool required = false) {
    List(key, out, &Reader::ReadVec3, required);
  }
  void RectList(const char* key, std::vector<LayoutRect>& out, bool required = false) {
    List(key, out, &Reader::ReadRect, required);
  }
  // Calls `each(reader)` for every object of an array member.
  template <class F>
  void Objects(const char* key, F&& each, bool required = false) {
    const lb::Json* v = Get(key, required);
    if (!v) return;
    if (!v->is_array()) return Fail(Path(key), "expected an array");
    // The count is checked before the first item is read, so an oversized list costs no parsing or
    // memory for its items.
    if (!WithinCounts(key, v->size())) return;
    for (size_t i = 0; i < v->size() && ok(); ++i) {
      // The child reader gets the same error string and object counter, which is what makes faults
      // and the budget count for the layout as a whole.
      Reader r((*v)[i], Path(key) + "[" + std::to_string(i) + "]", error_, objects_);
      // An item that is not an object has already failed in the constructor, and the callback must
      // not run on it.
      if (r.ok()) each(r);
    }
  }
  template <class F>
  void Object(const char* key, F&& each, bool required = false) {
    // A single object does not count towards the object budget; lists nested inside it do.
    const lb::Json* v = Get(key, required);
    if (!v) return;
    Reader r(*v, Path(key), error_, objects_);
    if (r.ok()) each(r);
  }

  void Fail(const std::string& where, const std::string& what) {
    // Later faults are dropped, because they may only follow from the first one.
    if (error_.empty()) error_ = where + ": " + what;
  }

 private:
  // The loop shared by the point and rectangle lists, with the item's reader passed as a member
  // pointer. The item that fails is still appended before the loop stops, so the output is of use
  // only while ok() holds.
  template <class T>
  void List(const char* key, std::vector<T>& out, void (Reader::*read)(const lb::Json&, const std::string&, T&),
            bool required) {
    const lb::Json* v = Get(key, required);
    if (!v) return;
    if (!v->is_array()) return Fail(Path(key), "expected an array");
    if (!WithinCounts(key, v->size())) return;
    for (size_t i = 0; i < v->size() && ok(); ++i) {
      T item{};
      (this->*read)((*v)[i], Path(key) + "[" + std::to_string(i) + "]", item);
      out.push_back(item);
    }
  }
  void ReadVec3(const lb::Json& v, const std::string& where, lb::Vector3& out) {
    // Two numbers are a point on the ground: [4, 7] becomes (4, 0, 7), while [4, 1, 7] also gives
    // the height.
    if (!v.is_array() || (v.size() != 3 && v.size() != 2)) return Fail(where, "expected [x, y, z] or [x, z]");
    for (const auto& n : v) {
      if (!n.is_number()) return Fail(where, "expected numbers");
    }
    if (v.size() == 2)
      out = {v[0].get<float>(), 0.0f, v[1].get<float>()};
    else
      out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  void ReadRect(const lb::Json& v, const std::string& where, LayoutRect& out) {
    if (!v.is_array() || v.size() != 4) return Fail(where, "expected [xMin, zMin, xMax, zMax]");
    for (const auto& n : v) {
      if (!n.is_number()) return Fail(where, "expected numbers");
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    // Equal edges count as empty too, so a rectangle that passes has a width and a depth above
    // zero.
    if (out.xMax <= out.xMin || out.zMax <= out.zMin) Fail(where, "empty rectangle");
  }

  // Refuses a list longer than the limit, or one that takes the layout past its object budget,
  // before anything is read from it.
  bool WithinCounts(const char* key, std::size_t items) {
    // Must come before the addition below: once the size is known to be within MaxListItems, the
    // cast to int cannot cut it.
    if (items > static_cast<std::size_t>(LayoutLimits::MaxListItems)) {
      Fail(Path(key),
           std::to_string(items) + " items, more than the limit of " + std::to_string(LayoutLimits::MaxListItems));
      return false;
    }
    // The counter grows over the whole parse and is never reset. A list of one room that holds 2
    // doors and 3 lamps costs 1 + 2 + 3 = 6, and plain points and rectangles in lists count as
    // well.
    objects_ += static_cast<int>(items);
    if (objects_ > LayoutLimits::MaxObjects) {
      Fail(Path(key), "the layout holds more than " + std::to_string(LayoutLimits::MaxObjects) + " objects in all");
      return false;
    }
    return true;
  }

  // The reader refers to the document, the error string and the counter without owning them, so it
  // must not outlive the call that made them.
  const lb::Json& j_;
  std::string path_;
  std::string& error_;
  int& objects_;
};

// Reads every object of the list `key` with `read` into `out`.
template <class T>
void ReadEach(Reader& r, const char* key, std::vector<T>& out, void (*read)(Reader&, T&), bool required = false) {
  r.Objects(
      key,
      [&](Reader& item) {
        // A fresh value for each item, so members the file leaves out get the struct's own
        // defaults and nothing carries over from the item before.
        T value;
        read(item, value);
        out.push_back(std::move(value));
      },
      required);
}

void ReadDoor(Reader& r, LayoutDoor& d) {
  std::string side = "south";
  r.Text("side", side, true);
  // The ok() test comes first here and in the checks like it, so a value is judged only when the
  // reads before it went through.
  if (r.ok() && !lb::EnumFromName(side, d.side)) r.Fail(r.Path("side"), "unknown side \"" + side + "\"");
  r.Number("at", d.at, true);
  r.Number("width", d.width);
  r.Number("height", d.height);
  r.Number("openAngle", d.openAngle);
  r.Text("name", d.name);
  // This also runs on default sizes. Both bounds are exclusive: a width of exactly 0.2 is refused.
  // Whether the door fits its wall is decided later, by LimitChecker::Door, when the wall is
  // known.
  if (r.ok() && (d.width <= 0.2f || d.height <= 0.5f)) r.Fail(r.Path("width"), "door too small");
  std::string use = "Normal";
  r.Text("use", use);
  if (r.ok() && !lb::EnumFromName(use, d.use)) r.Fail(r.Path("use"), "unknown use \"" + use + "\"");
  // Read as a number and cut to a whole count, so 2.5 becomes 2. Both ends of the range, 0 and 8,
  // are accepted.
  float planks = 0.0f;
  r.Number("planks", planks);
  if (r.ok() && (planks < 0.0f || planks > 8.0f)) r.Fail(r.Path("planks"), "must be 0 to 8");
  d.planks = static_cast<int>(planks);
}

void ReadLamp(Reader& r, LayoutLamp& l) {
  r.Vec3("at", l.at, true);
  // Only a JSON true switches this on. A value of another type, such as 1 or "yes", reads as false
  // without a fault, and an absent member keeps the default.
  if (const lb::Json* f = r.Get("flickering", false)) l.flickering = f->is_boolean() && f->get<bool>();
  if (const lb::Json* on = r.Get("on", false)) l.on = on->is_boolean() && on->get<bool>();
}

void ReadFallingHead(Reader& r, LayoutFallingHead& h) {
  r.Text("room", h.room, true);
  r.Vec3("at", h.at, true);
}

void ReadPose(Reader& r, LayoutPose& p) {
  r.Vec3("at", p.at, true);
  r.Number("yaw", p.yaw);
}

// Stores the centre as written. What it is measured from depends on the list: furniture counts
// from its room's corner, while low passages, ramps and extra geometry use the building's
// coordinates, as RoomMarkers and Features show.
void ReadBox(Reader& r, LayoutBox& b) {
  r.Vec3("center", b.center, true);
  r.Vec3("size", b.size, true);
  r.Number("yaw", b.yaw);
  r.Number("pitch", b.pitch);
  r.Text("material", b.material);
  r.Text("name", b.name);
  if (r.ok() && (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0)) r.Fail(r.Path("size"), "sizes must be positive");
}

// Checks no sizes itself: crawl zones and water, the two lists read with it, are measured
// afterwards by LimitChecker::Volume.
void ReadVolume(Reader& r, LayoutVolume& v) {
  r.Text("name", v.name);
  r.Vec3("center", v.center, true);
  r.Vec3("size", v.size, true);
}

void ReadSoundVolume(Reader& r, LayoutSoundVolume& v) {
  r.Text("name", v.name);
  r.Vec3("center", v.center, true);
  r.Vec3("size", v.size, true);
  r.Text("clip", v.clip, true);
  r.Number("volume", v.volume);
  // Silence (0) and full volume (1) are both accepted; the default is tested in the same way when
  // the member is absent.
  if (r.ok() && (v.volume < 0.0f || v.volume > 1.0f)) r.Fail(r.Path("volume"), "must be 0 to 1");
}

// Serves both the free stalk points of the layout and the one at a room's door. The caller knows
// which it is, and with that the origin the coordinates count from.
void ReadStalkPoint(Reader& r, LayoutStalkPoint& s) {
  r.Text("name", s.name, true);
  r.Vec3("at", s.at, true);
  r.Number("yaw", s.yaw);
  r.Number("peek", s.peek);
  if (r.ok() && (s.peek < 0.0f || s.peek > 1.5f)) r.Fail(r.Path("peek"), "must be 0 to 1.5 m");
  if (const lb::Json* d = r.Get("door", false)) s.door = d->is_boolean() && d->get<bool>();
  ReadEach(r, "fallbacks", s.fallbacks, ReadPose);
  // The stalker moves to a fallback whenever no watching spot qualifies; a spot without one
  // would leave her nowhere to go.
  if (r.ok() && s.fallbacks.empty()) r.Fail(r.Path("fallbacks"), "at least one fallback spot is needed");
}

void ReadRoom(Reader& r, LayoutRoom& room) {
  r.Text("name", room.name, true);
  std::string type;
  r.Text("type", type, true);
  // An unknown name is a fault and not a fallback to some default type, so a misspelt type stops
  // the load.
  if (r.ok() && !lb::EnumFromName(type, room.type)) r.Fail(r.Path("type"), "unknown room type \"" + type + "\"");
  r.Rect("rect", room.rect, true);
  r.Number("floorY", room.floorY);
  r.Number("ceiling", room.ceiling);
  ReadEach(r, "doors", room.doors, ReadDoor);
  ReadEach(r, "lockers", room.lockers, ReadPose);
  // The flag records that the member was given, since a pose of all zeros is a valid pose and
  // could not stand for "none". The other optional members below work the same way.
  if (r.Has("switch")) {
    room.hasSwitch = true;
    r.Object("switch", [&](Reader& s) { ReadPose(s, room.lightSwitch); });
  }
  // "lights" are bare points, while "lamps" are objects that also carry the flickering and on
  // states; a room may have both.
  r.Vec3List("lights", room.lights);
  ReadEach(r, "lamps", room.lamps, ReadLamp);
  r.Vec3List("keySpots", room.keySpots);
  r.Vec3List("waitingForPlayer", room.waitingForPlayer);
  r.Vec3List("waitingInside", room.waitingInside);
  if (r.Has("waypoint")) {
    room.hasWaypoint = true;
    r.Vec3("waypoint", room.waypoint);
  }
  if (r.Has("doorStalkPoint")) {
    room.hasDoorStalkPoint = true;
    r.Object("doorStalkPoint", [&](Reader& s) { ReadStalkPoint(s, room.doorStalkPoint); });
    // Set after the read, so it overrides whatever the file says under "door" for this point.
    room.doorStalkPoint.door = true;
  }
  if (r.Has("board")) {
    room.hasBoard = true;
    r.Object("board", [&](Reader& b) { ReadPose(b, room.board); });
  }
  ReadEach(r, "monitors", room.monitors, ReadPose);
  ReadEach(r, "furniture", room.furniture, ReadBox);
  if (r.Has("powerSwitch")) {
    room.hasPowerSwitch = true;
    r.Object("powerSwitch", [&](Reader& p) { ReadPose(p, room.powerSwitch); });
  }
}

void ReadHall(Reader& r, LayoutHall& hall) {
  r.Text("label", hall.label, true);
  r.Int("camera", hall.camera);
  r.Number("ceiling", hall.ceiling);
  r.Number("waypointSpacing", hall.waypointSpacing);
  r.RectList("rects", hall.rects, true);
  // "Required" only demands that the member exists; an empty array passes that and has to be
  // caught here.
  if (r.ok() && hall.rects.empty()) r.Fail(r.Path("rects"), "at least one rectangle is needed");
  r.Vec3List("lights", hall.lights);
  if (r.Has("securityCamera")) {
    hall.hasCamera = true;
    r.Object("securityCamera", [&](Reader& c) { ReadPose(c, hall.cameraPose); });
  }
  // Tests the default as well when the file gives no spacing. Exactly 1 m is accepted.
  if (r.ok() && hall.waypointSpacing < 1.0f) r.Fail(r.Path("waypointSpacing"), "must be at least 1 m");
}

// The geometric checks of CheckLayoutLimits. Each check records the first fault, naming the field.
class LimitChecker {
 public:
  // Works out the site once, as the outer walls pushed out by the margin on all four sides. If the
  // margin were 5, walls of [0, 0, 40, 30] would give a site of [-5, -5, 45, 35]. The layout must
  // not change while the checker is in use.
  LimitChecker(const SchoolLayout& layout, std::string& error) : layout_(layout), error_(error) {
    const LayoutRect& o = layout.outer.rect;
    site_ = {o.xMin - LayoutLimits::SiteMargin, o.zMin - LayoutLimits::SiteMargin, o.xMax + LayoutLimits::SiteMargin,
             o.zMax + LayoutLimits::SiteMargin};
  }

  bool ok() const { return error_.empty(); }
  void Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
  }

  // The outer walls come first: everything else is measured against them.
  void Building() {
    const LayoutRect& o = layout_.outer.rect;
    const std::string where = "outerWalls.rect";
    if (o.width() > LayoutLimits::MaxBuildingSide || o.depth() > LayoutLimits::MaxBuildingSide)
      return Fail(where, "the building is " + Metres(o.width()) + " x " + Metres(o.depth()) +
                             ", more than the limit of " + Metres(LayoutLimits::MaxBuildingSide) + " a side");
    // A small building may still stand far from the origin, which the side limit above does not
    // notice.
    for (float v : {o.xMin, o.zMin, o.xMax, o.zMax}) {
      if (std::fabs(v) > LayoutLimits::MaxCoordinate)
        return Fail(where, "a coordinate is more than " + Metres(LayoutLimits::MaxCoordinate) + " from the origin");
    }
    // Two sides that are each within the limit can still multiply to too large an area, hence a
    // limit of its own.
    const float area = o.width() * o.depth();
    if (area > LayoutLimits::MaxBuildingArea)
      return Fail(where, "the building covers " + Number(area) + " m2, more than the limit of " +
                             Number(LayoutLimits::MaxBuildingArea) + " m2");
    // Default-constructed settings supply the tile size. A tile's side is the cell size times the
    // cells per tile, and a tile that is only partly covered counts in full. With tiles of 10 m, a
    // site of 41 x 30 m would need 5 x 3 = 15. The site is counted, margin included, and not just
    // the building.
    const lb::NavMeshBuildSettings bake;
    const float tile = bake.cellSize * static_cast<float>(bake.tileSize);
    const double tiles = std::ceil(site_.width() / tile) * std::ceil(site_.depth() / tile);
    if (tiles > LayoutLimits::MaxNavTiles)
      return Fail(where, "the site needs " + Number(static_cast<float>(tiles)) + " navmesh tiles, more than " +
                             std::to_string(LayoutLimits::MaxNavTiles));
    Height("outerWalls.height", layout_.outer.height);
    // Outer doors are measured along the outer walls themselves; a room's doors are measured along
    // that room's walls.
    for (std::size_t i = 0; i < layout_.outer.doors.size(); ++i)
      Door(Index("outerWalls.doors", i), layout_.outer.doors[i], o, layout_.outer.height);
  }

  void Rooms() {
    // The loop stops at the first room with a fault. Inside a room the remaining checks still run,
    // but Fail keeps only the first message.
    for (std::size_t i = 0; i < layout_.rooms.size() && ok(); ++i) {
      const LayoutRoom& room = layout_.rooms[i];
      const std::string where = Index("rooms", i);
      RectInBuilding(where + ".rect", room.rect);
      Level(where + ".floorY", room.floorY);
      Height(where + ".ceiling", room.ceiling);
      for (std::size_t d = 0; d < room.doors.size(); ++d)
        Door(Index(where + ".doors", d), room.doors[d], room.rect, room.ceiling);
      RoomMarkers(where, room);
    }
  }

  void Halls() {
    for (std::size_t i = 0; i < layout_.halls.size() && ok(); ++i) {
      const LayoutHall& hall = layout_.halls[i];
      const std::string where = Index("halls", i);
      Height(where + ".ceiling", hall.ceiling);
      // A hall's rectangles and lights are in the building's coordinates, so they are tested as
      // they stand, without the corner offset that room markers get.
      for (std::size_t r = 0; r < hall.rects.size(); ++r) RectInBuilding(Index(where + ".rects", r), hall.rects[r]);
      for (std::size_t l = 0; l < hall.lights.size(); ++l) InBuilding(Index(where + ".lights", l), hall.lights[l]);
      if (hall.hasCamera) InBuilding(where + ".securityCamera.at", hall.cameraPose.at);
    }
  }

  // Where the player and the stalker can be.
  void Spots() {
    InBuilding("playerStart.at", layout_.playerStart.at);
    InBuilding("stalker.at", layout_.stalkerStart);
    for (std::size_t i = 0; i < layout_.stalkerSpots.size(); ++i) {
      // Both points of a pair are tested, each under its own member name, so the message tells
      // which one is out.
      InBuilding(Index("stalker.spots", i) + ".start", layout_.stalkerSpots[i].start);
      InBuilding(Index("stalker.spots", i) + ".count", layout_.stalkerSpots[i].count);
    }
    // These points are already in the building's coordinates, so the origin passed is zero; a
    // room's door point passes the room's corner.
    for (std::size_t i = 0; i < layout_.stalkPoints.size(); ++i)
      StalkPoint(Index("stalkPoints", i), layout_.stalkPoints[i], {0, 0, 0});
    for (std::size_t i = 0; i < layout_.patrolPoints.size(); ++i)
      InBuilding(Index("patrolPoints", i) + ".at", layout_.patrolPoints[i].at);
    for (std::size_t i = 0; i < layout_.zombieSpots.size(); ++i)
      InBuilding(Index("zombieSpots", i), layout_.zombieSpots[i]);
  }

  // The exit, the movement features and the extra boxes may reach out of the walls, not off the site.
  void Features() {
    // Runs whether or not the file had an "exit" member; when it was left out, the struct's
    // defaults are what is measured.
    const LayoutExit& exit = layout_.exit;
    Door("exit.door", exit.door, layout_.outer.rect, layout_.outer.height);
    Volume("exit.volume", exit.volumeCenter, exit.volumeSize);
    RectOnSite("exit.porch", exit.porch);
    OnSite("exit.keypad.at", exit.keypad.at);
    for (std::size_t i = 0; i < layout_.ladders.size(); ++i) {
      OnSite(Index("ladders", i) + ".bottom", layout_.ladders[i].bottom);
      Height(Index("ladders", i) + ".height", layout_.ladders[i].height);
      Size(Index("ladders", i) + ".width", layout_.ladders[i].width);
    }
    // Each key is paired with its list so that one loop can serve several lists and still name the
    // member as the file does. The lists are pointed to, not copied.
    const std::pair<const char*, const std::vector<LayoutVolume>*> volumes[] = {{"crawlZones", &layout_.crawlZones},
                                                                                {"water", &layout_.water}};
    for (const auto& [key, list] : volumes) {
      for (std::size_t i = 0; i < list->size(); ++i) Volume(Index(key, i), (*list)[i].center, (*list)[i].size);
    }
    const std::pair<const char*, const std::vector<LayoutBox>*> boxes[] = {
        {"lowPassages", &layout_.lowPassages}, {"ramps", &layout_.ramps}, {"extraGeometry", &layout_.extraGeometry}};
    for (const auto& [key, list] : boxes) {
      for (std::size_t i = 0; i < list->size(); ++i) Volume(Index(key, i), (*list)[i].center, (*list)[i].size);
    }
    for (std::size_t i = 0; i < layout_.shafts.size(); ++i) {
      const LayoutShaft& shaft = layout_.shafts[i];
      // Shafts and basements have to stay within the outer walls, unlike the features above, which
      // get the site margin.
      RectInBuilding(Index("shafts", i) + ".rect", shaft.rect);
      Level(Index("shafts", i) + ".topY", shaft.topY);
      Level(Index("shafts", i) + ".bottomY", shaft.bottomY);
    }
    for (std::size_t i = 0; i < layout_.basements.size(); ++i) {
      const LayoutBasement& basement = layout_.basements[i];
      RectInBuilding(Index("basements", i) + ".rect", basement.rect);
      Level(Index("basements", i) + ".floorY", basement.floorY);
      Height(Index("basements", i) + ".ceiling", basement.ceiling);
    }
  }

 private:
  static std::string Number(float v) {
    char text[32];
    // "%g" drops trailing zeros, so 12.50 prints as 12.5. It gives six significant digits, and the
    // result fits the buffer for every float.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  }
  static std::string Metres(float v) { return Number(v) + " m"; }
  static std::string Index(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }
  static bool Inside(const LayoutRect& outer, const LayoutRect& r) {
    // With an outer edge at 40, a room ending at 40.005 passes and one ending at 40.02 does not.
    constexpr float slack = 0.01f;  // metres: rectangles that share an edge may differ by rounding
    return r.xMin >= outer.xMin - slack && r.zMin >= outer.zMin - slack && r.xMax <= outer.xMax + slack &&
           r.zMax <= outer.zMax + slack;
  }
  static std::string Text(const LayoutRect& r) {
    return "[" + Number(r.xMin) + ", " + Number(r.zMin) + ", " + Number(r.xMax) + ", " + Number(r.zMax) + "]";
  }

  void Height(const std::string& where, float metres) {
    // Written as a negation so that a NaN, for which every comparison is false, is refused along
    // with zero and negative heights.
    if (!(metres > 0.0f) || metres > LayoutLimits::MaxHeight)
      Fail(where, Metres(metres) + " is not above 0 and at most " + Metres(LayoutLimits::MaxHeight));
  }
  void Size(const std::string& where, float metres) {
    if (!(metres > 0.0f) || metres > LayoutLimits::MaxBuildingSide)
      Fail(where, Metres(metres) + " is not above 0 and at most " + Metres(LayoutLimits::MaxBuildingSide));
  }
  void Level(const std::string& where, float y) {
    // The two bounds themselves are allowed. The value is an absolute height, whereas Height above
    // measures an extent.
    if (y < LayoutLimits::MinY || y > LayoutLimits::MaxY)
      Fail(where,
           "height " + Metres(y) + " is outside " + Metres(LayoutLimits::MinY) + " to " + Metres(LayoutLimits::MaxY));
  }
  void RectInBuilding(const std::string& where, const LayoutRect& r) {
    if (!Inside(layout_.outer.rect, r))
      Fail(where, Text(r) + " lies outside the outer walls " + Text(layout_.outer.rect));
  }
  void RectOnSite(const std::string& where, const LayoutRect& r) {
    if (!Inside(site_, r))
      Fail(where, Text(r) + " lies more than " + Metres(LayoutLimits::SiteMargin) + " outside the outer walls");
  }
  void InBuilding(const std::string& where, const lb::Vector3& p) {
    // The height is tested first, and a point that fails there, or comes after an earlier fault,
    // is not tested against the walls.
    Level(where, p.y);
    if (ok() && !layout_.outer.rect.Contains(p.x, p.z))
      Fail(where,
           "(" + Number(p.x) + ", " + Number(p.z) + ") lies outside the outer walls " + Text(layout_.outer.rect));
  }
  // The same test as InBuilding but against the grown rectangle, for things that may stand just
  // outside the walls.
  void OnSite(const std::string& where, const lb::Vector3& p) {
    Level(where, p.y);
    if (ok() && !site_.Contains(p.x, p.z))
      Fail(where, "(" + Number(p.x) + ", " + Number(p.z) + ") lies more than " + Metres(LayoutLimits::SiteMargin) +
                      " outside the outer walls");
  }
  void Volume(const std::string& where, const lb::Vector3& center, const lb::Vector3& size) {
    // Position is judged by the centre, and each side is limited on its own. A box's yaw and pitch
    // play no part.
    OnSite(where + ".center", center);
    for (float side : {size.x, size.y, size.z}) Size(where + ".size", side);
  }
  // A door's gap must lie inside its wall: `at` is measured from the wall's west or south end.
  void Door(const std::string& where, const LayoutDoor& door, const LayoutRect& walls, float wallHeight) {
    // North and south walls run along x, so their length is the rectangle's width; east and west
    // walls run along z and use its depth.
    const bool alongX = door.side == WallSide::North || door.side == WallSide::South;
    const float wall = alongX ? walls.width() : walls.depth();
    const float half = door.width * 0.5f;
    // `at` is the middle of the gap. In a 4 m wall a 1 m door fits from 0.5 to 3.5: at 0.5 it
    // spans 0 to 1, and at 0.4 it would start at -0.1 and be refused. The centimetre of slack
    // absorbs rounding, and the negation also refuses a NaN.
    if (!(door.at - half >= -0.01f && door.at + half <= wall + 0.01f))
      Fail(where + ".at",
           "a " + Metres(door.width) + " door at " + Metres(door.at) + " does not fit its " + Metres(wall) + " wall");
    else if (door.height > wallHeight + 0.01f)
      Fail(where + ".height", "a " + Metres(door.height) + " door is higher than its " + Metres(wallHeight) + " wall");
  }
  // Fallback spots count from the same origin as the point, not from the point itself.
  void StalkPoint(const std::string& where, const LayoutStalkPoint& point, const lb::Vector3& origin) {
    InBuilding(where + ".at", origin + point.at);
    for (std::size_t f = 0; f < point.fallbacks.size(); ++f)
      InBuilding(Index(where + ".fallbacks", f) + ".at", origin + point.fallbacks[f].at);
  }
  // Room markers are local to the room's (xMin, floorY, zMin) corner; they may stand outside the
  // room (in front of its door), but inside the building.
  void RoomMarkers(const std::string& where, const LayoutRoom& room) {
    // With the room's corner at (10, 3, 20), a marker written as (2, 1, 4) is tested at (12, 4,
    // 24). A marker tested without this offset would be judged at the wrong place.
    const lb::Vector3 origin(room.rect.xMin, room.floorY, room.rect.zMin);
    auto points = [&](const char* key, const std::vector<lb::Vector3>& list) {
      for (std::size_t i = 0; i < list.size(); ++i) InBuilding(Index(where + "." + key, i), origin + list[i]);
    };
    auto poses = [&](const char* key, const std::vector<LayoutPose>& list) {
      for (std::size_t i = 0; i < list.size(); ++i)
        InBuilding(Index(where + "." + key, i) + ".at", origin + list[i].at);
    };
    poses("lockers", room.lockers);
    poses("monitors", room.monitors);
    points("lights", room.lights);
    points("keySpots", room.keySpots);
    points("waitingForPlayer", room.waitingForPlayer);
    points("waitingInside", room.waitingInside);
    // The optional markers are tested only when their flag is set; otherwise the pose holds a
    // default that nobody wrote.
    if (room.hasSwitch) InBuilding(where + ".switch.at", origin + room.lightSwitch.at);
    if (room.hasWaypoint) InBuilding(where + ".waypoint", origin + room.waypoint);
    if (room.hasBoard) InBuilding(where + ".board.at", origin + room.board.at);
    if (room.hasPowerSwitch) InBuilding(where + ".powerSwitch.at", origin + room.powerSwitch.at);
    if (room.hasDoorStalkPoint) StalkPoint(where + ".doorStalkPoint", room.doorStalkPoint, origin);
    for (std::size_t i = 0; i < room.furniture.size(); ++i) {
      const std::string box = Index(where + ".furniture", i);
      // Furniture centres are local to the room like the other markers; the sizes need no offset.
      InBuilding(box + ".center", origin + room.furniture[i].center);
      for (float side : {room.furniture[i].size.x, room.furniture[i].size.y, room.furniture[i].size.z})
        Size(box + ".size", side);
    }
  }

  const SchoolLayout& layout_;
  std::string& error_;
  LayoutRect site_;  // the outer walls grown by SiteMargin
};

}  // namespace

bool CheckLayoutLimits(const SchoolLayout& layout, std::string& error) {
  // An old message has to go first: the checker takes any text in the string as a fault and would
  // skip its work.
  error.clear();
  LimitChecker check(layout, error);
  check.Building();
  // A stage runs only when the ones before it passed, so the error names the earliest fault in
  // this order.
  if (check.ok()) check.Rooms();
  if (check.ok()) check.Halls();
  if (check.ok()) check.Spots();
  if (check.ok()) check.Features();
  return check.ok();
}

// Compares names exactly and returns the first match, or null when there is none. A parsed layout
// has no duplicate names, so that match is the only one. The pointer leads into `rooms` and is
// good only while that vector is unchanged.
const LayoutRoom* SchoolLayout::FindRoom(const std::string& roomName) const {
  for (const auto& room : rooms) {
    if (room.name == roomName) return &room;
  }
  return nullptr;
}

// Appends to the lists in `out` and never clears them, so it needs a freshly made layout. When it
// returns false, `out` may be partly filled and should be dropped; `error` then tells why.
bool ParseSchoolLayout(const lb::Json& json, SchoolLayout& out, std::string& error) {
  error.clear();
  // One counter for the whole document, handed by reference to each nested reader.
  int objects = 0;
  Reader r(json, "", error, objects);
  if (!r.ok()) return false;
  r.Text("name", out.name);
  r.Objects("materials", [&](Reader& m) {
    LayoutMaterial mat;
    m.Text("name", mat.name, true);
    // White unless the file gives a colour. The colour is read as a point, so x, y and z carry
    // red, green and blue, and alpha is fixed at 1.
    lb::Vector3 rgb{1, 1, 1};
    m.Vec3("color", rgb);
    mat.color = lb::Color(rgb.x, rgb.y, rgb.z, 1.0f);
    m.Text("texture", mat.texture);
    out.materials.push_back(mat);
  });
  r.Object(
      "outerWalls",
      [&](Reader& o) {
        o.Rect("rect", out.outer.rect, true);
        o.Number("height", out.outer.height);
        ReadEach(o, "doors", out.outer.doors, ReadDoor);
      },
      true);
  // From here on there is no test between the reads: after a fault each further call finds ok()
  // false in Get and does nothing.
  ReadEach(r, "rooms", out.rooms, ReadRoom, true);
  ReadEach(r, "halls", out.halls, ReadHall, true);
  ReadEach(r, "stalkPoints", out.stalkPoints, ReadStalkPoint);
  r.Object(
      "playerStart", [&](Reader& p) { ReadPose(p, out.playerStart); }, true);
  // The member as a whole may be left out, but once it is there its "at" is required. "exit" below
  // follows the same pattern with its door, volume centre, porch and keypad.
  r.Object("stalker", [&](Reader& s) {
    s.Vec3("at", out.stalkerStart, true);
    s.Objects("spots", [&](Reader& p) {
      LayoutSpawnPair pair;
      p.Vec3("start", pair.start, true);
      p.Vec3("count", pair.count, true);
      out.stalkerSpots.push_back(pair);
    });
  });
  r.Object("exit", [&](Reader& e) {
    e.Object(
        "door", [&](Reader& d) { ReadDoor(d, out.exit.door); }, true);
    e.Vec3("volumeCenter", out.exit.volumeCenter, true);
    e.Vec3("volumeSize", out.exit.volumeSize);
    e.Rect("porch", out.exit.porch, true);
    e.Object(
        "keypad", [&](Reader& k) { ReadPose(k, out.exit.keypad); }, true);
  });
  r.Objects("ladders", [&](Reader& l) {
    LayoutLadder ladder;
    l.Text("name", ladder.name);
    l.Vec3("bottom", ladder.bottom, true);
    l.Number("height", ladder.height, true);
    l.Number("yaw", ladder.yaw);
    l.Number("width", ladder.width);
    out.ladders.push_back(ladder);
  });
  ReadEach(r, "crawlZones", out.crawlZones, ReadVolume);
  ReadEach(r, "water", out.water, ReadVolume);
  ReadEach(r, "ambienceZones", out.ambienceZones, ReadSoundVolume);
  ReadEach(r, "scareSounds", out.scareSounds, ReadSoundVolume);
  ReadEach(r, "jumpScares", out.jumpScares, ReadSoundVolume);
  ReadEach(r, "fallingHeads", out.fallingHeads, ReadFallingHead);
  ReadEach(r, "lowPassages", out.lowPassages, ReadBox);
  ReadEach(r, "ramps", out.ramps, ReadBox);
  ReadEach(r, "extraGeometry", out.extraGeometry, ReadBox);
  r.Objects("shafts", [&](Reader& s) {
    LayoutShaft shaft;
    s.Text("name", shaft.name);
    s.Rect("rect", shaft.rect, true);
    // Optional, so an omitted top keeps the struct's default, while the bottom has to be given.
    s.Number("topY", shaft.topY);
    s.Number("bottomY", shaft.bottomY, true);
    out.shafts.push_back(shaft);
  });
  r.Objects("basements", [&](Reader& s) {
    LayoutBasement b;
    s.Text("label", b.label);
    s.Rect("rect", b.rect, true);
    s.Number("floorY", b.floorY, true);
    s.Number("ceiling", b.ceiling);
    out.basements.push_back(b);
  });
  ReadEach(r, "patrolPoints", out.patrolPoints, ReadPose);
  r.Number("patrolRadius", out.patrolRadius);
  r.Vec3List("zombieSpots", out.zombieSpots);
  // The checks below look at complete lists, so they must wait until the whole document has been
  // read without a fault.
  if (!r.ok()) return false;

  // Cross-checks a builder relies on.
  for (size_t i = 0; i < out.rooms.size(); ++i) {
    // Each room is compared with the ones before it, so the later of two equal names is reported:
    // "A", "B", "A" gives rooms[2].name.
    for (size_t k = 0; k < i; ++k) {
      if (out.rooms[k].name == out.rooms[i].name) {
        error = "rooms[" + std::to_string(i) + "].name: duplicate room \"" + out.rooms[i].name + "\"";
        return false;
      }
    }
  }
  // An empty "halls" array satisfies the required flag and is caught only here.
  if (out.halls.empty()) {
    error = "halls: at least one hall is needed";
    return false;
  }
  return CheckLayoutLimits(out, error);
}

LayoutLoadResult LoadSchoolLayoutFile(const std::string& path) {
  LayoutLoadResult result;
  // Set before anything can fail, so a failed result still tells which file it was.
  result.path = path;
  lb::DataReader reader(path);
  if (!reader.ok()) {
    result.error = "layout file unreadable: " + reader.TakeReport();
    return result;
  }
  // Filled in a local object and moved into the result only after parsing succeeds, so a caller
  // never receives a half-read layout. On failure only the error and the path are set here.
  auto layout = std::make_shared<SchoolLayout>();
  std::string error;
  if (!ParseSchoolLayout(reader.document(), *layout, error)) {
    result.error = "layout file " + path + " is malformed: " + error;
    return result;
  }
  result.layout = std::move(layout);
  return result;
}

}  // namespace content
