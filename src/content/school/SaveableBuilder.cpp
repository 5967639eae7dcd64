/*
 * Turns a JSON list into checkpoint volumes, and marks a built scene for saving by hanging a
 * SaveObject on what must persist. BuildAutosaves makes its volumes under context.root;
 * AddSaveObjects later finds the Autosave components by type, so a checkpoint made after it has
 * run gets no SaveObject. One Namer serves a whole AddSaveObjects call, and Attach keeps the first
 * SaveObject an object gets, so the order of the passes decides the save type of an object that
 * several passes match.
 */
#include "content/school/SaveableBuilder.h"

#include <set>
#include <string>

#include "building/SceneNames.h"
#include "content/school/SchoolBuildContext.h"
#include "effects/Jumpscare.h"
#include "effects/TriggerAnimation.h"
#include "effects/TriggerEvent.h"
#include "inventory/InventoryItem.h"
#include "inventory/ItemSwitcher.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"
#include "saves/Autosave.h"
#include "saves/SaveGameHandler.h"
#include "saves/SaveHelper.h"
#include "saves/SaveObject.h"
#include "world/DynamicObject.h"
#include "world/KeyNameTag.h"
#include "world/Keypad.h"
#include "world/Lamp.h"
#include "world/LightSwitch.h"

namespace content {
namespace {

constexpr const char* kAutosaveFile = "layouts/school-autosaves.json";

// Names are unique within one instance only, so all objects that are saved together have to be
// named through the same Namer.
class Namer {
 public:
  explicit Namer(lb::Engine& engine) : engine_(engine) {}
  std::string Name(const lb::GameObject& object) {
    const std::string path = engine_.PathOf(object);
    std::string name = path;
    // Three objects on the path Hall/Lamp become Hall/Lamp, Hall/Lamp#2 and Hall/Lamp#3. The
    // number follows the order of the calls, so reordering the passes or the objects can give a
    // saved name to another object.
    for (int n = 2; !used_.insert(name).second; ++n) name = path + "#" + std::to_string(n);
    return name;
  }

 private:
  lb::Engine& engine_;
  std::set<std::string> used_;
};

// An object that already has a SaveObject keeps its type and name, and no name is used up for it.
// A grabbable Rigidbody that is also an InventoryItem therefore stays TransformRigidbody, because
// that pass runs first.
void Attach(lb::GameObject& object, SaveObject::SaveType type, Namer& namer, bool attributes = false) {
  if (object.GetComponent<SaveObject>()) return;
  auto* save = object.AddComponent<SaveObject>();
  save->saveType = type;
  save->uniqueName = namer.Name(object);
  save->includeAttribute = attributes;
}

// The walk starts at the object itself, so the root counts as being under itself.
bool Under(const lb::GameObject& object, const lb::GameObject& root) {
  for (const lb::Transform* t = &object.transform(); t; t = t->parent())
    if (t == &root.transform()) return true;
  return false;
}

}  // namespace

void BuildAutosaves(SchoolBuildContext& context) {
  const std::string path = lb::AssetPaths::Resolve(kAutosaveFile);
  lb::DataReader reader(path, "Autosaves");
  if (!reader.ok()) {
    reader.Finish("; the school has no checkpoints");
    return;
  }
  const lb::Json& json = reader.document();
  std::string error;
  auto list = json.find("autosaves");
  // An empty array passes this test and leaves just the empty parent object.
  if (list == json.end() || !list->is_array()) {
    lb::Log::Error("Autosaves " + path + ": no list \"autosaves\"");
    return;
  }
  lb::GameObject* parent = context.Child(context.root, "Autosaves", lb::Vector3::zero());
  for (const lb::Json& entry : *list) {
    std::string name;
    lb::Vector3 center, size;
    // The reads stop at the first failure, so the size is judged only after all three members were
    // read. A bad entry is dropped alone and the ones after it still load.
    if (!lb::ReadMember(entry, "name", name, error) || !lb::ReadMember(entry, "center", center, error) ||
        !lb::ReadMember(entry, "size", size, error) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
      lb::Log::Error("Autosaves " + path + ": " + (error.empty() ? "a size is not positive" : error));
      continue;
    }
    lb::GameObject* volume = context.Trigger(parent, name, scene_tag::Untagged, center, size);
    volume->AddComponent<Autosave>();
  }
}

void AddSaveObjects(lb::Engine& engine, lb::GameObject& schoolRoot) {
  // A handler that is already there keeps its own settings. Without a manager none is added, and
  // the marking below still runs.
  if (lb::GameObject* manager = engine.Find(scene_object::GameManager);
      manager && !manager->GetComponent<SaveGameHandler>())
    manager->AddComponent<SaveGameHandler>()->dataBetweenScenes = true;
  Namer namer(engine);
  for (DynamicObject* d : engine.FindObjectsOfType<DynamicObject>(true)) {
    if (!Under(d->gameObject(), schoolRoot)) continue;
    // A type without a case gets nothing from this pass, though a later pass may still mark the
    // object.
    switch (d->dynamicType) {
      case Type_Dynamic::Door:
        Attach(d->gameObject(), SaveObject::SaveType::Door, namer);
        break;
      case Type_Dynamic::Lever:
        Attach(d->gameObject(), SaveObject::SaveType::Lever, namer);
        // Attach returns nothing, but after it the object has a SaveObject, new or old, so the
        // result can be used without a null test.
        d->gameObject().GetComponent<SaveObject>()->disableLoad = true;
        break;
      case Type_Dynamic::Drawer:
        // The entry goes on the drawer's parent, so the drawers of one cabinet share one
        // SaveObject: the first creates it and Attach skips the others. A drawer without a parent
        // is passed over.
        if (lb::Transform* cabinet = d->transform().parent())
          Attach(cabinet->gameObject(), SaveObject::SaveType::Drawer, namer);
        break;
      case Type_Dynamic::MovableInteract:
        Attach(d->gameObject(), SaveObject::SaveType::MovableInteract, namer);
        break;
      case Type_Dynamic::Valve:
        // A restored valve keeps its turn without raising its event again.
        Attach(d->gameObject(), SaveObject::SaveType::Valve, namer);
        d->gameObject().GetComponent<SaveObject>()->disableLoad = true;
        break;
    }
  }
  // Loose things the player carries and throws lie where he left them.
  for (lb::Rigidbody* body : engine.FindObjectsOfType<lb::Rigidbody>(true))
    if (Under(body->gameObject(), schoolRoot) && body->gameObject().CompareTag(scene_tag::OnlyGrab))
      Attach(body->gameObject(), SaveObject::SaveType::TransformRigidbody, namer);
  for (Lamp* lamp : engine.FindObjectsOfType<Lamp>(true))
    if (Under(lamp->gameObject(), schoolRoot)) Attach(lamp->gameObject(), SaveObject::SaveType::Light, namer);
  for (LightSwitch* s : engine.FindObjectsOfType<LightSwitch>(true)) {
    if (!Under(s->gameObject(), schoolRoot)) continue;
    // The helper goes on first, so it is already there when the SaveObject of type SaveHelper is
    // added.
    if (!s->gameObject().GetComponent<SaveHelper>()) s->gameObject().AddComponent<SaveHelper>();
    Attach(s->gameObject(), SaveObject::SaveType::SaveHelper, namer);
  }
  // There is no Under test here, so keypads outside the school root are marked too. The same goes
  // for the four trigger passes further down.
  for (Keypad* pad : engine.FindObjectsOfType<Keypad>(true))
    Attach(pad->gameObject(), SaveObject::SaveType::Keypad, namer);
  // The key template is left out: the director's keys are its clones, kept by the director's entry.
  for (InventoryItem* item : engine.FindObjectsOfType<InventoryItem>(true))
    if (Under(item->gameObject(), schoolRoot) && !item->gameObject().GetComponent<KeyNameTag>())
      Attach(item->gameObject(), SaveObject::SaveType::Position, namer);
  // An object with several of these trigger components still gets one SaveObject, made by the
  // first pass that meets it.
  for (Autosave* a : engine.FindObjectsOfType<Autosave>(true))
    Attach(a->gameObject(), SaveObject::SaveType::AttributeSave, namer);
  for (Jumpscare* j : engine.FindObjectsOfType<Jumpscare>(true))
    Attach(j->gameObject(), SaveObject::SaveType::AttributeSave, namer);
  for (TriggerEvent* t : engine.FindObjectsOfType<TriggerEvent>(true))
    Attach(t->gameObject(), SaveObject::SaveType::AttributeSave, namer);
  for (TriggerAnimation* t : engine.FindObjectsOfType<TriggerAnimation>(true))
    Attach(t->gameObject(), SaveObject::SaveType::AttributeSave, namer);
  // The held lights keep their charge through the switcher's entry.
  if (auto* switcher = engine.FindObjectOfType<ItemSwitcher>(true)) {
    // Empty slots are skipped, and the items get a helper but no SaveObject here.
    for (const auto& item : switcher->ItemList)
      if (item && !item->GetComponent<SaveHelper>()) item->AddComponent<SaveHelper>();
  }
}

}  // namespace content
