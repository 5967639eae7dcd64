/*
 * Turns the state of one scene object into a JSON entry under its uniqueName, and puts such an
 * entry back. GetObjectData and SetObjectData are the ways in; both branch on saveType, through
 * SaveKind and LoadKind, and may add a pass over the fields of the object's other components. That
 * pass works from saveablePairs, which Awake fills, so it finds nothing before then. LoadKind
 * reads the member names SaveKind writes, so the two switches must change together.
 */
#include "saves/SaveObject.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "inventory/InventoryItem.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/JsonFile.h"
#include "saves/SaveHelper.h"
#include "world/DynamicObject.h"
#include "world/Keypad.h"
#include "world/Lamp.h"
#include "zombie/ZombieBehaviour.h"

namespace {

// LoadDoor reads these same names. The values are used both as a door's whole entry and as the
// "doorData" part of a lever that has a door.
lb::Json DoorValues(const DynamicObject& d) {
  return lb::Json{
      {"useType", static_cast<int>(d.useType)}, {"angle", d.Angle}, {"isOpen", d.isOpened}, {"isLocked", d.isLocked}};
}

lb::Json LeverValues(const DynamicObject& d) {
  return lb::Json{{"useType", static_cast<int>(d.useType)},
                  {"leverAngle", d.Angle},
                  {"isUp", d.isUp},
                  {"isHolding", d.isHolding},
                  {"hold", d.Hold}};
}

// Typed reads of a stored member: absent leaves `out` as it is; a wrong type is one error.
template <class T>
void Take(const lb::Json& map, const char* key, T& out, const std::string& owner) {
  auto it = map.find(key);
  if (it == map.end()) return;
  std::string error;
  // Converted into a temporary first, so a conversion that fails part way cannot leave `out` half
  // changed.
  T value{};
  if (!lb::FromJson(*it, value, error)) {
    lb::Log::Error("Save of " + owner + ": member \"" + key + "\": " + error);
    return;
  }
  out = value;
}

// Starts from the current value, so an absent member changes nothing. A stored number outside 0 to
// 2, such as 3 or -1, is ignored without a log line rather than cast to an enum value.
void TakeUseType(const lb::Json& map, DynamicObject& d, const std::string& owner) {
  int use = static_cast<int>(d.useType);
  Take(map, "useType", use, owner);
  if (use >= 0 && use <= 2) d.useType = static_cast<Type_Use>(use);
}

void LoadDoor(const lb::Json& map, DynamicObject& d, const std::string& owner) {
  TakeUseType(map, d, owner);
  Take(map, "angle", d.Angle, owner);
  Take(map, "isOpen", d.isOpened, owner);
  Take(map, "isLocked", d.isLocked, owner);
  const lb::Vector3 e = d.transform().eulerAngles();
  // Only the turn about y is replaced; the x and z angles stay as the scene has them. If "angle"
  // was absent, the leaf is turned to the Angle the component already held.
  d.transform().SetEulerAngles({e.x, d.Angle, e.z});
  if (d.obstacle) {
    // An open leaf stands in the way of her paths, as after its clip; a shut one does not.
    d.obstacle->carving = d.isOpened;
    d.obstacle->carveOnlyStationary = d.isOpened;
  }
}

// The -1 for a character that is no hex digit is what ColorFromHtml tests before it uses any
// digit. Both cases are taken: 'b' and 'B' give 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void SaveObject::Reflect(lb::ComponentTypeBuilder<SaveObject>& b) {
  b.Field("saveType", &SaveObject::saveType);
  b.Field("uniqueName", &SaveObject::uniqueName);
  b.Field("includeAttribute", &SaveObject::includeAttribute);
  b.Field("disableLoad", &SaveObject::disableLoad);
  b.Field("hasDoor", &SaveObject::hasDoor);
  b.Field("dynamicObject", &SaveObject::dynamicObject);
}

void SaveObject::Awake() {
  // The same condition guards SaveAttributes and LoadAttributes, so a list is built just for the
  // objects that use it.
  if (saveType == SaveType::AttributeSave || includeAttribute) CollectSaveablePairs();
}

// Records which fields to save for each component except this one, so the object's own save
// settings stay out of the entry. The list is cleared first, so a second call does not double it.
// Components added later are not covered until it runs again.
void SaveObject::CollectSaveablePairs() {
  saveablePairs.clear();
  for (const auto& component : gameObject().components()) {
    if (component.get() == this) continue;
    BasePair pair;
    pair.Instance = component.get();
    pair.FieldData = component->type().SaveableFieldNames();
    saveablePairs.push_back(std::move(pair));
  }
}

// Returns false so that SaveKind can log and fail in one statement. LoadKind ignores the result
// and leaves on its own.
bool SaveObject::Missing(const char* what) const {
  lb::Log::Error("Save object " + uniqueName + " (" + gameObject().name() + ") of its kind has no " + what);
  return false;
}

// False means the state could not be gathered, and `out` is then untouched. True does not promise
// an entry: an object of the SaveHelper kind without that component succeeds and adds nothing.
bool SaveObject::GetObjectData(lb::Json& out) {
  lb::Json map = lb::Json::object();
  if (saveType == SaveType::SaveHelper) {
    auto* helper = gameObject().GetComponent<SaveHelper>();
    if (!helper) return true;  // nothing to store: no entry at all
    helper->CallScriptGetValues();
    map = helper->GetArray();
  } else if (!SaveKind(map)) {
    return false;
  }
  if (saveType == SaveType::AttributeSave || includeAttribute) SaveAttributes(map);
  // Names must be unique across the scene: a second object of the same name replaces the first
  // one's entry, and on loading both would be given that entry.
  out[uniqueName] = std::move(map);
  return true;
}

// Writes the members of one kind into `map`. A failure may come after some members are written, as
// with a missing rigid body; GetObjectData then drops the whole map.
bool SaveObject::SaveKind(lb::Json& map) {
  DynamicObject* dyn = gameObject().GetComponent<DynamicObject>();
  switch (saveType) {
    case SaveType::Transform:
    case SaveType::TransformRigidbody: {
      const auto* renderer = gameObject().GetComponent<lb::MeshRenderer>();
      // The renderer is required even though only its enabled flag is stored, so an object of this
      // kind without one fails to save, position and all.
      if (!renderer) return Missing("mesh renderer");
      map["objectEnabled"] = renderer->enabled();
      map["position"] = lb::ToJson(transform().position());
      map["eulerAngles"] = lb::ToJson(transform().eulerAngles());
      if (saveType == SaveType::Transform) return true;
      const auto* body = gameObject().GetComponent<lb::Rigidbody>();
      if (!body) return Missing("rigid body");
      map["rb_kinematic"] = body->isKinematic;
      map["rb_useGravity"] = body->useGravity;
      map["rb_mass"] = body->mass;
      map["rb_drag"] = body->drag;
      map["rb_angDrag"] = body->angularDrag;
      map["rb_freezeRot"] = body->freezeRotation;
      map["rb_velocity"] = lb::ToJson(body->velocity);
      return true;
    }
    case SaveType::Position:
      map["position"] = lb::ToJson(transform().position());
      return true;
    case SaveType::Rotation:
      map["eulerAngles"] = lb::ToJson(transform().eulerAngles());
      return true;
    case SaveType::RendererActive: {
      const auto* renderer = gameObject().GetComponent<lb::MeshRenderer>();
      if (!renderer) return Missing("mesh renderer");
      map["objectEnabled"] = renderer->enabled();
      return true;
    }
    case SaveType::ObjectActive:
      map["objectEnabled"] = gameObject().activeSelf();
      return true;
    case SaveType::Door:
      if (!dyn) return Missing("dynamic object");
      map = DoorValues(*dyn);
      return true;
    case SaveType::Drawer: {
      const auto& children = transform().children();
      for (std::size_t i = 0; i < children.size(); ++i) {
        const auto* drawer = children[i]->gameObject().GetComponent<DynamicObject>();
        if (!drawer) continue;
        const lb::Vector3 p = drawer->transform().position();
        // The key carries the child's index, not a running count: drawers at children 0 and 2 give
        // "drawer_0" and "drawer_2". Reordering the children therefore breaks older saves. The
        // stored pair is world x and z; the height is left out.
        map["drawer_" + std::to_string(i)] = lb::Json{{"position", lb::ToJson(lb::Vector2{p.x, p.z})},
                                                      {"useType", static_cast<int>(drawer->useType)},
                                                      {"isOpen", drawer->isOpened},
                                                      {"isLocked", drawer->isLocked}};
      }
      return true;
    }
    case SaveType::Lever:
      if (!dyn) return Missing("dynamic object");
      // The entry has two shapes. A plain lever stores its values at the top level, while one with
      // a door nests them under "leverData" beside "doorData". Changing hasDoor on an object makes
      // its older entries unreadable as a lever.
      if (!hasDoor) {
        map = LeverValues(*dyn);
        return true;
      }
      if (!dynamicObject) {
        lb::Log::Error("Please assign DynamicObject with Door type in " + gameObject().name());
        return false;
      }
      map["leverData"] = LeverValues(*dyn);
      map["doorData"] = DoorValues(*dynamicObject);
      return true;
    case SaveType::Valve:
      if (!dyn) return Missing("dynamic object");
      map["rotateValue"] = dyn->rotateValue;
      return true;
    case SaveType::MovableInteract:
      if (!dyn) return Missing("dynamic object");
      map["isInvoked"] = dyn->isInvoked;
      return true;
    case SaveType::Keypad: {
      const auto* pad = gameObject().GetComponent<Keypad>();
      if (!pad) return Missing("keypad");
      map["accessGranted"] = pad->m_accessGranted;
      return true;
    }
    case SaveType::Light: {
      const auto* lamp = gameObject().GetComponent<Lamp>();
      if (!lamp) return Missing("lamp");
      map["isOn"] = lamp->isOn;
      return true;
    }
    case SaveType::NPC: {
      const auto* npc = gameObject().GetComponent<ZombieBehaviour>();
      if (!npc) return Missing("NPC component");
      map["NPCData"] = npc->GetNPCData();
      return true;
    }
    // Neither kind has members of its own here; GetObjectData fills the map from the helper or
    // from the attributes.
    case SaveType::SaveHelper:
    case SaveType::AttributeSave:
      return true;
  }
  return true;
}

// Fields go into the same flat map as the kind's own members, under their bare names. A later
// component's field replaces an earlier one of the same name, and may also replace a member such
// as "position" written by SaveKind.
void SaveObject::SaveAttributes(lb::Json& map) const {
  for (const BasePair& pair : saveablePairs) {
    if (!pair.Instance) continue;
    const lb::ComponentType& type = pair.Instance->type();
    for (const std::string& name : pair.FieldData) {
      const lb::ComponentType::Field* field = type.FindField(name);
      if (!field) continue;
      lb::Json value = field->get(*pair.Instance);
      if (field->typeName == std::string("Color")) {
        lb::Color c;
        std::string error;
        // A colour is stored as text, such as "#FF8000FF"; if it cannot be converted, the raw
        // value is stored instead.
        if (lb::FromJson(value, c, error)) value = ColorToHtml(c);
      }
      map[name] = std::move(value);
    }
  }
}

// An empty entry, or one that is not an object, changes nothing. Attributes are applied last,
// after the kind's own members, in the same order as on saving.
void SaveObject::SetObjectData(const lb::Json& token) {
  if (!token.is_object() || token.empty()) return;
  if (saveType == SaveType::SaveHelper) {
    if (auto* helper = gameObject().GetComponent<SaveHelper>()) helper->LoadSavedValues(token);
  } else {
    LoadKind(token);
  }
  if (saveType == SaveType::AttributeSave || includeAttribute) LoadAttributes(token);
}

// Makes the object unseen and untouchable without deactivating it. A pickup goes through its own
// DisableObject; anything else loses its renderer and the collider that GetComponent returns.
void SaveObject::Hide() {
  if (auto* item = gameObject().GetComponent<InventoryItem>()) {
    item->DisableObject(false);
    return;
  }
  if (auto* renderer = gameObject().GetComponent<lb::MeshRenderer>()) renderer->SetEnabled(false);
  if (auto* collider = gameObject().GetComponent<lb::Collider>()) collider->SetEnabled(false);
}

void SaveObject::LoadKind(const lb::Json& token) {
  const std::string& owner = uniqueName;
  DynamicObject* dyn = gameObject().GetComponent<DynamicObject>();
  bool enabled = true;
  // Position and angles start from the current transform, so a member that is absent or of the
  // wrong type writes back what was already there.
  lb::Vector3 position = transform().position();
  lb::Vector3 euler = transform().eulerAngles();
  switch (saveType) {
    case SaveType::Transform:
    case SaveType::TransformRigidbody: {
      Take(token, "objectEnabled", enabled, owner);
      // Only false is acted on. A stored true does not show an object that the scene starts
      // hidden.
      if (!enabled) Hide();
      Take(token, "position", position, owner);
      Take(token, "eulerAngles", euler, owner);
      transform().SetPosition(position);
      transform().SetEulerAngles(euler);
      if (saveType == SaveType::Transform) return;
      auto* body = gameObject().GetComponent<lb::Rigidbody>();
      // The transform is already restored at this point, so an object without a body is still
      // moved and only its physics values are skipped.
      if (!body) {
        Missing("rigid body");
        return;
      }
      Take(token, "rb_kinematic", body->isKinematic, owner);
      Take(token, "rb_useGravity", body->useGravity, owner);
      Take(token, "rb_mass", body->mass, owner);
      Take(token, "rb_drag", body->drag, owner);
      Take(token, "rb_angDrag", body->angularDrag, owner);
      Take(token, "rb_freezeRot", body->freezeRotation, owner);
      Take(token, "rb_velocity", body->velocity, owner);
      return;
    }
    case SaveType::Position:
      Take(token, "position", position, owner);
      transform().SetPosition(position);
      return;
    case SaveType::Rotation:
      Take(token, "eulerAngles", euler, owner);
      transform().SetEulerAngles(euler);
      return;
    case SaveType::RendererActive:
      Take(token, "objectEnabled", enabled, owner);
      if (!enabled) Hide();
      return;
    case SaveType::ObjectActive:
      // Starts from the object's own state rather than from true, because this kind applies both
      // values: an entry without the member must not switch on an inactive object.
      enabled = gameObject().activeSelf();
      Take(token, "objectEnabled", enabled, owner);
      gameObject().SetActive(enabled);
      return;
    case SaveType::Door:
      if (!dyn) {
        Missing("dynamic object");
        return;
      }
      LoadDoor(token, *dyn, owner);
      return;
    case SaveType::Drawer: {
      const auto& children = transform().children();
      for (std::size_t i = 0; i < children.size(); ++i) {
        auto* drawer = children[i]->gameObject().GetComponent<DynamicObject>();
        auto it = token.find("drawer_" + std::to_string(i));
        if (!drawer || it == token.end() || !it->is_object()) continue;
        lb::Vector2 at{drawer->transform().position().x, drawer->transform().position().z};
        Take(*it, "position", at, owner);
        // The second number of the pair is world z: {1.5, -2} puts the drawer at x 1.5 and z -2,
        // at its present height.
        drawer->transform().SetPosition({at.x, drawer->transform().position().y, at.y});
        TakeUseType(*it, *drawer, owner);
        Take(*it, "isOpen", drawer->isOpened, owner);
        Take(*it, "isLocked", drawer->isLocked, owner);
      }
      return;
    }
    case SaveType::Lever: {
      if (!dyn) {
        Missing("dynamic object");
        return;
      }
      // Points at the object that holds the lever's values: the entry itself, or its "leverData"
      // part when there is a door. Without that part the door is still restored and the lever
      // stays as it is.
      const lb::Json* lever = &token;
      if (hasDoor) {
        auto door = token.find("doorData");
        if (dynamicObject && door != token.end() && door->is_object()) LoadDoor(*door, *dynamicObject, owner);
        auto data = token.find("leverData");
        if (data == token.end() || !data->is_object()) return;
        lever = &*data;
      }
      TakeUseType(*lever, *dyn, owner);
      Take(*lever, "leverAngle", dyn->Angle, owner);
      // Our levers all swing about their local y axis (none moves the other way round).
      lb::Vector3 local = dyn->transform().localEulerAngles();
      local.y = dyn->Angle;
      dyn->transform().SetLocalEulerAngles(local);
      Take(*lever, "isUp", dyn->isUp, owner);
      Take(*lever, "isHolding", dyn->isHolding, owner);
      Take(*lever, "hold", dyn->Hold, owner);
      dyn->loadDisabled = disableLoad;
      return;
    }
    case SaveType::Valve:
      if (!dyn) {
        Missing("dynamic object");
        return;
      }
      Take(token, "rotateValue", dyn->rotateValue, owner);
      dyn->loadDisabled = disableLoad;
      return;
    case SaveType::MovableInteract:
      if (dyn) Take(token, "isInvoked", dyn->isInvoked, owner);
      return;
    case SaveType::Keypad: {
      auto* pad = gameObject().GetComponent<Keypad>();
      bool granted = false;
      Take(token, "accessGranted", granted, owner);
      // A stored false does nothing, so a keypad that is already open is not closed again.
      // Granting goes through the keypad's method instead of setting its flag directly.
      if (pad && granted) pad->SetAccessGranted();
      return;
    }
    case SaveType::Light: {
      auto* lamp = gameObject().GetComponent<Lamp>();
      if (!lamp) {
        Missing("lamp");
        return;
      }
      Take(token, "isOn", lamp->isOn, owner);
      // Must follow the read of isOn. It is called even when the member was absent, with the value
      // the lamp already had.
      lamp->OnLoad();
      return;
    }
    case SaveType::NPC: {
      auto* npc = gameObject().GetComponent<ZombieBehaviour>();
      if (!npc) {
        Missing("NPC component");
        return;
      }
      if (token.contains("NPCData")) npc->SetNPCData(token["NPCData"]);
      return;
    }
    case SaveType::SaveHelper:
    case SaveType::AttributeSave:
      return;
  }
}

// Gives each listed component the member named like its field, so components that share a field
// name all receive the same value. Names absent from the entry leave their fields alone.
void SaveObject::LoadAttributes(const lb::Json& token) {
  for (const BasePair& pair : saveablePairs) {
    if (!pair.Instance) continue;
    const lb::ComponentType& type = pair.Instance->type();
    for (const std::string& name : pair.FieldData) {
      const lb::ComponentType::Field* field = type.FindField(name);
      auto it = token.find(name);
      if (!field || it == token.end()) continue;
      lb::Json value = *it;
      const std::string kind = field->typeName;
      if (kind == "Color" && value.is_string()) {
        lb::Color c;
        if (!ColorFromHtml(value.get_ref<const std::string&>(), c)) {
          lb::Log::Error("Save of " + uniqueName + ": \"" + name + "\" is not a colour");
          continue;
        }
        // Turned back from text into the JSON form of a colour before it goes to the field's
        // setter.
        value = lb::ToJson(c);
      } else if (value.is_string() && (kind == "int" || kind == "float" || kind == "double" || kind == "bool")) {
        // Numbers and flags may come as their text form.
        std::string text = value.get<std::string>();
        // Lower case lets "True" pass as true, and a number like "1E5" still parses. The cast to
        // unsigned char is needed because tolower is undefined for negative values.
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        lb::Json parsed;
        std::string why;
        if (kind == "bool" && (text == "true" || text == "false")) {
          value = text == "true";
        } else if (lb::JsonFile::Parse(text, parsed, why) && parsed.is_number()) {
          value = parsed;
        }
      }
      std::string error;
      if (!field->set(*pair.Instance, value, error))
        lb::Log::Error("Save of " + uniqueName + ": \"" + name + "\": " + error);
    }
  }
}

// Each channel is clamped to 0..1 and rounded to a byte: 0.5 gives 127.5, which rounds to 128, or
// 80 in hex. So (1, 0.5, 0, 1) becomes "#FF8000FF".
std::string SaveObject::ColorToHtml(const lb::Color& c) {
  const auto byte = [](float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<unsigned>(std::lround(clamped * 255.0f));
  };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// Accepts three, four, six or eight hex digits after '#'. `out` is written only on success, so a
// refused text leaves the caller's colour alone.
bool SaveObject::ColorFromHtml(std::string_view text, lb::Color& out) {
  if (text.empty() || text.front() != '#') return false;
  text.remove_prefix(1);
  for (char ch : text)
    if (HexDigit(ch) < 0) return false;
  // Alpha starts at 1, so the forms with three or six digits give an opaque colour.
  float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  if (text.size() == 3 || text.size() == 4) {
    // Multiplying by 17 doubles the digit, as the short form means: F is 15 * 17 = 255, and 8 is
    // 136, the same as 88 in hex.
    for (std::size_t i = 0; i < text.size(); ++i) v[i] = static_cast<float>(HexDigit(text[i]) * 17) / 255.0f;
  } else if (text.size() == 6 || text.size() == 8) {
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128, then 128 / 255, about 0.502. A saved 0.5
    // therefore comes back slightly changed.
    for (std::size_t i = 0; i < text.size() / 2; ++i)
      v[i] = static_cast<float>(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1])) / 255.0f;
  } else {
    return false;
  }
  out = lb::Color(v[0], v[1], v[2], v[3]);
  return true;
}
