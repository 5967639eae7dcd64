/*
 * Turns an engine's current state into text, line by line, so that two builds can be compared as
 * strings. SceneFingerprint writes the scene-wide settings first, then numbers the objects and
 * components in an ObjectIndex, and only then writes the objects, because a reference may point at
 * an object further down the list. While WriteObject runs, RenderParts gathers the materials it
 * meets in a shared list, and WriteMaterial prints that list at the end. Names and indices stand
 * in for addresses, which differ from run to run.
 */
#include "SceneFingerprint.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/AISpawner.h"
#include "building/CustomTag.h"
#include "building/RandomSpawner.h"
#include "building/StalkPoint.h"
#include "building/StalkPointGroup.h"
#include "building/Waypoint.h"
#include "building/WaypointGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Layers.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace testing_support {
namespace {

// Keeps four decimals: 0.12345678 becomes 1234.5678, then 1235, then 0.1235. The float 0.1f, which
// widens to about 0.1000000015, comes out as plain 0.1.
double Rounded(double v) {
  // Adding zero turns -0 into 0, so a value that rounds to zero prints one way.
  return std::round(v * 1e4) / 1e4 + 0.0;
}

// Works recursively on its own copy, so the caller's JSON is left as it was. Integers, strings,
// booleans and nulls pass through unchanged, which keeps large integers exact.
lb::Json RoundNumbers(lb::Json j) {
  if (j.is_number_float()) return Rounded(j.get<double>());
  if (j.is_array() || j.is_object()) {
    for (auto& item : j) item = RoundNumbers(item);
  }
  return j;
}

std::string Text(const lb::Json& j) { return RoundNumbers(j).dump(); }

std::string Numbers(std::initializer_list<float> values) {
  std::string out;
  for (float v : values) out += (out.empty() ? "" : ",") + Text(lb::Json(v));
  return out;
}
std::string Numbers(const lb::Vector3& v) { return Numbers({v.x, v.y, v.z}); }
std::string Numbers(const lb::Quaternion& q) { return Numbers({q.x, q.y, q.z, q.w}); }

// Names objects and components by their place in the engine's creation order.
class ObjectIndex {
 public:
  // The index is a snapshot keyed by raw address: build it once the scene is complete, and do not
  // create or destroy objects while it is in use. The fourth object is "@3" and its second
  // component "@3.1".
  explicit ObjectIndex(const lb::Engine& engine) {
    for (size_t i = 0; i < engine.objects().size(); ++i) {
      const lb::GameObject& go = *engine.objects()[i];
      names_[&go] = "@" + std::to_string(i);
      for (size_t k = 0; k < go.components().size(); ++k) {
        names_[go.components()[k].get()] = "@" + std::to_string(i) + "." + std::to_string(k);
      }
    }
  }
  // A reference to something that is not in the engine's object list prints "outside", which keeps
  // it distinct from an unset one.
  std::string Of(const lb::Object* object) const {
    if (!object) return "null";
    auto it = names_.find(object);
    return it == names_.end() ? "outside" : it->second;
  }
  template <class T>
  std::string Of(const lb::Ref<T>& ref) const {
    // The cast to the common base selects the pointer overload above and matches the key type of
    // the map. It needs T to be a complete type derived from lb::Object.
    return Of(static_cast<const lb::Object*>(ref.get()));
  }
  template <class T>
  std::string Of(const std::vector<lb::Ref<T>>& refs) const {
    std::string out = "[";
    // Null entries keep their place and the order is kept, so [@4.1,null] and [null,@4.1] are
    // different results.
    for (size_t i = 0; i < refs.size(); ++i) out += (i ? "," : "") + Of(refs[i]);
    return out + "]";
  }

 private:
  std::unordered_map<const lb::Object*, std::string> names_;
};

// References to types the world objects will define are only known to be set or not.
template <class T>
std::string SetOrNull(const lb::Ref<T>& ref) {
  return ref ? "set" : "null";
}

// The object references of the level's components; other types have none the builder sets.
std::string References(const lb::Component& c, const ObjectIndex& at) {
  std::ostringstream out;
  // The first cast that succeeds decides what is printed, and a component of another type yields
  // an empty string. A reference member added to one of these types is not printed here until its
  // branch names it.
  if (auto* room = dynamic_cast<const AIRoom*>(&c)) {
    out << " stalkPoints=" << at.Of(room->stalkPoints) << " lockers=" << at.Of(room->lockers)
        << " roomPoint=" << at.Of(room->roomPoint) << " door=" << at.Of(room->door)
        << " lightSwitch=" << at.Of(room->lightSwitch) << " keySpawnPoints=" << at.Of(room->keySpawnPoints)
        << " pointsForWaitingPlayer=" << at.Of(room->pointsForWaitingPlayer)
        << " pointsForWaitingInside=" << at.Of(room->pointsForWaitingInside);
  } else if (auto* ai = dynamic_cast<const AIInteractibleObject*>(&c)) {
    out << " pointsOfInteraction=" << at.Of(ai->pointsOfInteraction) << " room=" << at.Of(ai->room)
        << " dynamicObj=" << SetOrNull(ai->dynamicObj) << " dynamicNode=" << SetOrNull(ai->dynamicNode)
        << " childrenNodes=" << ai->childrenNodes.size() << " lightSwitch=" << SetOrNull(ai->lightSwitch)
        << " powerSwitch=" << SetOrNull(ai->powerSwitch);
  } else if (auto* point = dynamic_cast<const StalkPoint*>(&c)) {
    out << " midPoint=" << at.Of(point->midPoint) << " hideBackStalkPoint=" << at.Of(point->hideBackStalkPoint)
        << " rotateTowards=" << at.Of(point->rotateTowards) << " pair=" << at.Of(point->pair)
        << " customStalkMid=" << at.Of(point->customStalkMid) << " roomStalkPoint=" << at.Of(point->roomStalkPoint)
        << " prePosition=" << at.Of(point->prePosition) << " pointer=" << at.Of(point->pointer);
  } else if (auto* group = dynamic_cast<const StalkPointGroup*>(&c)) {
    out << " StalkPoints=" << at.Of(group->StalkPoints);
  } else if (auto* waypoint = dynamic_cast<const Waypoint*>(&c)) {
    out << " room=" << at.Of(waypoint->room);
  } else if (auto* waypoints = dynamic_cast<const WaypointGroup*>(&c)) {
    out << " Waypoints=" << at.Of(waypoints->Waypoints);
  } else if (auto* spawner = dynamic_cast<const RandomSpawner*>(&c)) {
    out << " aIEnemy=" << at.Of(spawner->aIEnemy) << " randomPositions=" << at.Of(spawner->randomPositions)
        << " hideAndSeekPos=" << at.Of(spawner->hideAndSeekPos);
  } else if (auto* ai = dynamic_cast<const AISpawner*>(&c)) {
    out << " AIenemy=" << at.Of(ai->AIenemy) << " randomPositions=" << at.Of(ai->randomPositions);
  } else if (auto* manager = dynamic_cast<const AIRoomManager*>(&c)) {
    out << " rooms=" << at.Of(manager->rooms);
  } else if (auto* tag = dynamic_cast<const CustomTag*>(&c)) {
    out << " room=" << at.Of(tag->room) << " locker=" << at.Of(tag->locker);
  }
  return out.str();
}

std::string RenderParts(const lb::Component& c, std::vector<const lb::Material*>& materials) {
  std::string out;
  if (auto* filter = dynamic_cast<const lb::MeshFilter*>(&c)) {
    out += " mesh=" + (filter->mesh ? filter->mesh->name : std::string("null"));
  } else if (auto* renderer = dynamic_cast<const lb::MeshRenderer*>(&c)) {
    out += " materials=[";
    for (size_t i = 0; i < renderer->sharedMaterials.size(); ++i) {
      const lb::Material* m = renderer->sharedMaterials[i].get();
      out += (i ? "," : "") + (m ? m->name() : std::string("null"));
      // A material is collected once, by address rather than by name, in the order the renderers
      // first use it. A set of pointers would sort by address, and the material lines could then
      // change places from run to run.
      if (m && std::find(materials.begin(), materials.end(), m) == materials.end()) materials.push_back(m);
    }
    out += "]";
  }
  return out;
}

std::string Path(const lb::GameObject& go) {
  std::string path = go.name();
  // Climbs to the root and puts each ancestor's name in front, so C under B under A gives "A/B/C".
  for (const lb::Transform* t = go.transform().parent(); t; t = t->parent())
    path.insert(0, t->gameObject().name() + "/");
  return path;
}

// A root has no parent whose children could be searched and reports 0, so the order of the roots
// shows only in the creation index.
int SiblingIndex(const lb::GameObject& go) {
  const lb::Transform* parent = go.transform().parent();
  if (!parent) return 0;
  const auto& siblings = parent->children();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), &go.transform()) - siblings.begin());
}

void WriteObject(std::ostream& out, const lb::GameObject& go, size_t index, const ObjectIndex& at,
                 std::vector<const lb::Material*>& materials) {
  const lb::Transform& t = go.transform();
  // The leading number is the one that follows "@" in references. SchoolFingerprintTest searches
  // for a line starting with "0 School " and for a name followed by " parent=none", so the order
  // of these first parts matters to it.
  out << index << " " << Path(go)
      << " parent=" << (t.parent() ? at.Of(static_cast<const lb::Object*>(&t.parent()->gameObject())) : "none")
      << " child=" << SiblingIndex(go) << (go.isTemplate() ? " template" : "") << " active=" << go.activeSelf()
      << " tag=" << go.tag() << " layer=" << go.layer() << " pos=" << Numbers(t.localPosition())
      << " rot=" << Numbers(t.localRotation()) << " scale=" << Numbers(t.localScale()) << "\n";
  for (const auto& c : go.components()) {
    out << "  " << c->type().name() << " enabled=" << c->enabled() << " " << Text(c->type().SaveFields(*c, false))
        << RenderParts(*c, materials) << References(*c, at) << "\n";
  }
}

void WriteMaterial(std::ostream& out, const lb::Material& m) {
  out << "material " << m.name() << " shader=" << m.shaderName() << " texture=" << m.proceduralTexture();
  for (const auto& [name, color] : m.colors()) out << " " << name << "=" << Text(lb::ToJson(color));
  for (const auto& [name, value] : m.floats()) out << " " << name << "=" << Text(lb::Json(value));
  for (const auto& [name, slot] : m.textures()) out << " " << name << (slot.texture ? "=set" : "=null");
  for (const auto& keyword : m.keywords()) out << " " << keyword;
  out << "\n";
}

}  // namespace

std::string SceneFingerprint(lb::Engine& engine) {
  std::ostringstream out;
  const lb::RenderSettings& night = engine.Get<lb::RenderWorld>().settings;
  out << "render fog=" << night.fog << " fogMode=" << static_cast<int>(night.fogMode)
      << " fogColor=" << Text(lb::ToJson(night.fogColor)) << " fogDensity=" << Text(lb::Json(night.fogDensity))
      << " ambientLight=" << Text(lb::ToJson(night.ambientLight))
      << " ambientIntensity=" << Text(lb::Json(night.ambientIntensity)) << "\n";
  out << "navmesh bakeMask=" << engine.Get<lb::NavigationWorld>().bakeMask.value << "\n";
  // Only the layers the objects are on: the layer table is shared by every engine in the process.
  std::set<int> layers;
  // The set drops duplicates and sorts, so objects on layers 8, 0 and 8 give one line for 0 and
  // then one for 8.
  for (const auto& go : engine.objects()) layers.insert(go->layer());
  for (int layer : layers) out << "layer " << layer << " " << lb::Layers::LayerToName(layer) << "\n";
  out << "objects " << engine.objects().size() << "\n";

  const ObjectIndex at(engine);
  std::vector<const lb::Material*> materials;
  for (size_t i = 0; i < engine.objects().size(); ++i) WriteObject(out, *engine.objects()[i], i, at, materials);
  // Has to follow the object loop, which fills the list. SchoolFingerprintTest also takes the
  // first line starting with "material " as the end of the object section.
  for (const lb::Material* m : materials) WriteMaterial(out, *m);
  return out.str();
}

}  // namespace testing_support
