/*
 * Builds the world's state as JSON from scratch on each call and changes nothing in the scene. One
 * pass over the DynamicObjects sorts them into physics-driven ones, lockers, levers and doors;
 * further passes add the switches and the two kinds of lamp, which share one list. The small
 * helpers above Report make the names and the entries common to doors and lockers.
 */
#include "world/WorldStateReport.h"

#include "building/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "world/DynamicObject.h"
#include "world/Lamp.h"
#include "world/LightSwitch.h"
#include "world/WallLamp.h"

namespace world_state {
namespace {

lb::Json Position(const lb::Vector3& p) { return lb::Json{{"x", p.x}, {"y", p.y}, {"z", p.z}}; }

// "Room/Object": the object's parent's name and its own.
std::string PathName(const lb::GameObject& go) {
  // Only the direct parent is used, however deep the object sits; an object at the root gives its
  // own name alone.
  const lb::Transform* parent = go.transform().parent();
  return parent ? parent->gameObject().name() + "/" + go.name() : go.name();
}

lb::Json Dynamic(const DynamicObject& d, const std::string& name) {
  return lb::Json{{"name", name},
                  {"useType", UseTypeName(static_cast<int>(d.useType))},
                  {"isOpened", d.isOpened},
                  {"isLocked", d.isLocked},
                  {"yaw", d.transform().eulerAngles().y}};
}

// The room or hall a lamp hangs in: the first ancestor that is not a lamp group.
std::string LampOwner(const lb::GameObject& lamp) {
  // A lamp in a CeilingLights group under room A1 gives "A1", and nested groups are skipped too.
  // With no other ancestor the result is empty, and the lamp's name in the report starts with "/".
  const lb::Transform* t = lamp.transform().parent();
  while (t && t->gameObject().name() == scene_object::CeilingLights) t = t->parent();
  return t ? t->gameObject().name() : std::string();
}

}  // namespace

// The cases must agree with the numeric values of Type_Use, because Dynamic casts the enum to int
// before calling. Any number other than 1 or 2 reads as "Normal".
const char* UseTypeName(int useType) {
  switch (useType) {
    case 1:
      return "Locked";
    case 2:
      return "Jammed";
    default:
      return "Normal";
  }
}

lb::Json Report(const lb::Engine& engine, bool powerOn) {
  // Made as arrays up front, so a kind with no objects in the scene still appears as an empty
  // list.
  lb::Json doors = lb::Json::array(), lockers = lb::Json::array(), levers = lb::Json::array();
  lb::Json physical = lb::Json::array();
  for (const DynamicObject* d : engine.FindObjectsOfType<DynamicObject>()) {
    // Physics-driven objects and lockers are named by their parent, not by themselves: a leaf
    // under "Locker0" under "A1" is reported as "A1/Locker0". Without a parent the object's own
    // name is used.
    const lb::Transform* cabinet = d->transform().parent();
    // The first matching test decides, so each object lands in exactly one list. A door moved by
    // the mouse goes under "physical" and not under "doors", which takes whatever the other tests
    // leave.
    if (d->interactType == Type_Interact::Mouse) {
      // The physics-driven ones by their place: a door's angle, a drawer's slide, a valve's turn.
      physical.push_back(lb::Json{{"name", cabinet ? PathName(cabinet->gameObject()) : d->gameObject().name()},
                                  {"kind", d->dynamicType == Type_Dynamic::Door    ? "door"
                                           : d->dynamicType == Type_Dynamic::Valve ? "valve"
                                                                                   : "drawer"},
                                  {"angle", d->Angle},
                                  {"slide", d->slide},
                                  {"progress", d->rotateValue},
                                  {"isOpened", d->isOpened},
                                  {"isHolding", d->isHolding},
                                  {"done", d->valveInvoked},
                                  {"position", Position(d->transform().position())}});
    } else if (d->IsLocker())
      lockers.push_back(Dynamic(*d, cabinet ? PathName(cabinet->gameObject()) : d->gameObject().name()));
    else if (d->dynamicType == Type_Dynamic::Lever)
      levers.push_back(lb::Json{{"name", d->gameObject().name()}, {"isUp", d->isUp}, {"isOpened", d->isOpened}});
    else
      doors.push_back(Dynamic(*d, d->gameObject().name()));
  }
  lb::Json switches = lb::Json::array();
  for (const LightSwitch* s : engine.FindObjectsOfType<LightSwitch>())
    switches.push_back(lb::Json{
        {"name", s->gameObject().name()}, {"isOn", s->isOn}, {"position", Position(s->transform().position())}});
  lb::Json lamps = lb::Json::array();
  for (const WallLamp* l : engine.FindObjectsOfType<WallLamp>())
    lamps.push_back(lb::Json{{"name", LampOwner(l->gameObject()) + "/" + l->gameObject().name()},
                             {"on", l->IsLit()},
                             {"position", Position(l->transform().position())}});
  // A Lamp with no light assigned is reported as off.
  for (const Lamp* l : engine.FindObjectsOfType<Lamp>())
    lamps.push_back(lb::Json{{"name", PathName(l->gameObject())},
                             {"on", l->switchLight && l->switchLight->enabled()},
                             {"position", Position(l->transform().position())}});
  // The power state is the caller's argument, written as given; it is not read from the scene
  // here.
  return lb::Json{{"powerOn", powerOn},   {"doors", doors}, {"lockers", lockers},  {"levers", levers},
                  {"switches", switches}, {"lamps", lamps}, {"physical", physical}};
}

}  // namespace world_state
