#include "content/SchoolLayout.h"

#include "platform/core/EnumNames.h"
#include "platform/storage/JsonFile.h"

// Names used in layout files (these tables stand beside the reader because the enumerations'
// headers are shared with code that never reads layouts).
LB_ENUM_NAMES(RoomType, {RoomType::ClassRoom, "ClassRoom"}, {RoomType::StaffRoom, "StaffRoom"},
              {RoomType::SideRoom, "SideRoom"}, {RoomType::UtilityRoom, "UtilityRoom"})

namespace content {

LB_ENUM_NAMES(WallSide, {WallSide::North, "north"}, {WallSide::South, "south"}, {WallSide::East, "east"},
              {WallSide::West, "west"})

namespace {

// Reads members of one JSON object and remembers the first fault with its member path.
class Reader {
 public:
  Reader(const lb::Json& j, std::string path, std::string& error) : j_(j), path_(std::move(path)), error_(error) {
    if (!j_.is_object()) Fail(path_, "expected an object");
  }

  bool ok() const { return error_.empty(); }
  bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }
  std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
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
    for (size_t i = 0; i < v->size() && ok(); ++i) {
      Reader r((*v)[i], Path(key) + "[" + std::to_string(i) + "]", error_);
      if (r.ok()) each(r);
    }
  }
  template <class F>
  void Object(const char* key, F&& each, bool required = false) {
    const lb::Json* v = Get(key, required);
    if (!v) return;
    Reader r(*v, Path(key), error_);
    if (r.ok()) each(r);
  }

  void Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where + ": " + what;
  }

 private:
  template <class T>
  void List(const char* key, std::vector<T>& out, void (Reader::*read)(const lb::Json&, const std::string&, T&),
            bool required) {
    const lb::Json* v = Get(key, required);
    if (!v) return;
    if (!v->is_array()) return Fail(Path(key), "expected an array");
    for (size_t i = 0; i < v->size() && ok(); ++i) {
      T item{};
      (this->*read)((*v)[i], Path(key) + "[" + std::to_string(i) + "]", item);
      out.push_back(item);
    }
  }
  void ReadVec3(const lb::Json& v, const std::string& where, lb::Vector3& out) {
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
    if (out.xMax <= out.xMin || out.zMax <= out.zMin) Fail(where, "empty rectangle");
  }

  const lb::Json& j_;
  std::string path_;
  std::string& error_;
};

// Reads every object of the list `key` with `read` into `out`.
template <class T>
void ReadEach(Reader& r, const char* key, std::vector<T>& out, void (*read)(Reader&, T&), bool required = false) {
  r.Objects(
      key,
      [&](Reader& item) {
        T value;
        read(item, value);
        out.push_back(std::move(value));
      },
      required);
}

void ReadDoor(Reader& r, LayoutDoor& d) {
  std::string side = "south";
  r.Text("side", side, true);
  if (r.ok() && !lb::EnumFromName(side, d.side)) r.Fail(r.Path("side"), "unknown side \"" + side + "\"");
  r.Number("at", d.at, true);
  r.Number("width", d.width);
  r.Number("height", d.height);
  r.Number("openAngle", d.openAngle);
  r.Text("name", d.name);
  if (r.ok() && (d.width <= 0.2f || d.height <= 0.5f)) r.Fail(r.Path("width"), "door too small");
}

void ReadPose(Reader& r, LayoutPose& p) {
  r.Vec3("at", p.at, true);
  r.Number("yaw", p.yaw);
}

void ReadBox(Reader& r, LayoutBox& b) {
  r.Vec3("center", b.center, true);
  r.Vec3("size", b.size, true);
  r.Number("yaw", b.yaw);
  r.Number("pitch", b.pitch);
  r.Text("material", b.material);
  r.Text("name", b.name);
  if (r.ok() && (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0)) r.Fail(r.Path("size"), "sizes must be positive");
}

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
  if (r.ok() && (v.volume < 0.0f || v.volume > 1.0f)) r.Fail(r.Path("volume"), "must be 0 to 1");
}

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
  if (r.ok() && !lb::EnumFromName(type, room.type)) r.Fail(r.Path("type"), "unknown room type \"" + type + "\"");
  r.Rect("rect", room.rect, true);
  r.Number("floorY", room.floorY);
  r.Number("ceiling", room.ceiling);
  ReadEach(r, "doors", room.doors, ReadDoor);
  ReadEach(r, "lockers", room.lockers, ReadPose);
  if (r.Has("switch")) {
    room.hasSwitch = true;
    r.Object("switch", [&](Reader& s) { ReadPose(s, room.lightSwitch); });
  }
  r.Vec3List("lights", room.lights);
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
  if (r.ok() && hall.rects.empty()) r.Fail(r.Path("rects"), "at least one rectangle is needed");
  r.Vec3List("lights", hall.lights);
  if (r.Has("securityCamera")) {
    hall.hasCamera = true;
    r.Object("securityCamera", [&](Reader& c) { ReadPose(c, hall.cameraPose); });
  }
  if (r.ok() && hall.waypointSpacing < 1.0f) r.Fail(r.Path("waypointSpacing"), "must be at least 1 m");
}

}  // namespace

const LayoutRoom* SchoolLayout::FindRoom(const std::string& roomName) const {
  for (const auto& room : rooms) {
    if (room.name == roomName) return &room;
  }
  return nullptr;
}

bool ParseSchoolLayout(const lb::Json& json, SchoolLayout& out, std::string& error) {
  error.clear();
  Reader r(json, "", error);
  if (!r.ok()) return false;
  r.Text("name", out.name);
  r.Objects("materials", [&](Reader& m) {
    LayoutMaterial mat;
    m.Text("name", mat.name, true);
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
  ReadEach(r, "rooms", out.rooms, ReadRoom, true);
  ReadEach(r, "halls", out.halls, ReadHall, true);
  ReadEach(r, "stalkPoints", out.stalkPoints, ReadStalkPoint);
  r.Object(
      "playerStart", [&](Reader& p) { ReadPose(p, out.playerStart); }, true);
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
  ReadEach(r, "lowPassages", out.lowPassages, ReadBox);
  ReadEach(r, "ramps", out.ramps, ReadBox);
  ReadEach(r, "extraGeometry", out.extraGeometry, ReadBox);
  r.Objects("shafts", [&](Reader& s) {
    LayoutShaft shaft;
    s.Text("name", shaft.name);
    s.Rect("rect", shaft.rect, true);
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
  if (!r.ok()) return false;

  // Cross-checks a builder relies on.
  for (size_t i = 0; i < out.rooms.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (out.rooms[k].name == out.rooms[i].name) {
        error = "rooms[" + std::to_string(i) + "].name: duplicate room \"" + out.rooms[i].name + "\"";
        return false;
      }
    }
  }
  if (out.halls.empty()) {
    error = "halls: at least one hall is needed";
    return false;
  }
  return true;
}

LayoutLoadResult LoadSchoolLayoutFile(const std::string& path) {
  LayoutLoadResult result;
  result.path = path;
  lb::Json json;
  std::string readError;
  if (!lb::JsonFile::Read(path, json, readError)) {
    result.error = "layout file unreadable: " + readError;
    return result;
  }
  auto layout = std::make_shared<SchoolLayout>();
  std::string error;
  if (!ParseSchoolLayout(json, *layout, error)) {
    result.error = "layout file " + path + " is malformed: " + error;
    return result;
  }
  result.layout = std::move(layout);
  return result;
}

}  // namespace content
