/*
 * Builds the objects a player can pick up, both those laid out in a JSON file and those made later
 * from registered templates. BuildPickups registers the templates, parses the file into placements
 * and hands them one by one to PlacePickup. Items go through the template registry to
 * MakeItemPickup, while a backpack is made directly; both start from MakeModel, which gives them
 * their mesh, collider, body and glint. Registration must come before placing, because PlacePickup
 * finds item factories by template name.
 */
#include "content/school/PickupBuilder.h"

#include <cmath>
#include <map>

#include "content/SchoolBuilder.h"
#include "content/school/PickupMeshes.h"
#include "content/school/SchoolBuildContext.h"
#include "interfaces/Item.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryScriptable.h"
#include "inventory/PickupTemplates.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"
#include "world/KeyNameTag.h"
#include "world/PickupGlint.h"

namespace content {
namespace {

constexpr int kMaxPlacements = 256;
constexpr float kMaxCoordinate = 1000.0f;

// Keeps one material per name for the life of the process. The colour is applied when the material
// is first made, so a later call with the same name and another colour gets the first colour.
lb::MaterialPtr MaterialFor(const std::string& name, const lb::Color& color) {
  static std::map<std::string, lb::MaterialPtr> materials;
  lb::MaterialPtr& m = materials[name];
  if (!m) {
    m = lb::Material::Create("Pickup_" + name);
    m->SetColor(color);
  }
  return m;
}

// The model, a collider a little larger than it (easier to aim at), a light body, on the
// interaction layer.
lb::GameObject* MakeModel(lb::Engine& engine, const std::string& templateName) {
  const pickup_meshes::Model& model = pickup_meshes::For(templateName);
  lb::GameObject* go = engine.CreateGameObject(templateName);
  go->SetLayer(kInteractLayer);
  go->AddComponent<lb::MeshFilter>()->mesh = model.mesh;
  go->AddComponent<lb::MeshRenderer>()->SetSharedMaterial(MaterialFor(templateName, model.color));
  auto* collider = go->AddComponent<lb::BoxCollider>();
  // Thin models are raised to a minimum size before the 0.04 margin is added: a model of 0.02 x
  // 0.01 x 0.05 gets a box of 0.10 x 0.08 x 0.10.
  const lb::Vector3 size{std::max(model.size.x, 0.06f) + 0.04f, std::max(model.size.y, 0.04f) + 0.04f,
                         std::max(model.size.z, 0.06f) + 0.04f};
  collider->SetSize(size);
  // Lowers the box by half the margin, so it starts 0.02 below the object's origin, whatever the
  // model's height.
  collider->SetCenter({0.0f, size.y * 0.5f - 0.02f, 0.0f});
  go->AddComponent<lb::Rigidbody>()->mass = 0.3f;
  AddPickupGlint(engine, go, model.size.y + 0.03f);
  return go;
}

lb::GameObject* MakeItemPickup(lb::Engine& engine, const std::string& templateName, const Item& item) {
  lb::GameObject* go = MakeModel(engine, templateName);
  auto* pickup = go->AddComponent<InventoryItem>();
  // Weapons and bullets share the weapon pickup type and are told apart by weaponType below. Other
  // items also get weaponType Weapon there, next to an ItemType of InventoryItem.
  pickup->ItemType = item.itemType == typeEnum::Weapon || item.itemType == typeEnum::Bullets
                         ? InventoryItem::Type::WeaponItem
                         : InventoryItem::Type::InventoryItem;
  pickup->weaponType =
      item.itemType == typeEnum::Bullets ? InventoryItem::WeaponType::Ammo : InventoryItem::WeaponType::Weapon;
  // A negative switcher ID becomes 0.
  pickup->WeaponID = std::max(item.useSwitcherID, 0);
  pickup->InventoryID = item.ID;
  pickup->messageType = InventoryItem::MessageType::ItemName;
  pickup->message = item.Title;
  pickup->PickupSound = "ItemPickup";
  pickup->PickupVolume = 0.8f;
  if (templateName == "Key") {
    // Picked up, a key goes to the hand under its room's name ("A1 Door Key" -> "A1").
    auto* tag = go->AddComponent<KeyNameTag>();
    tag->keyId = item.ID;
    // The room name is the title up to its first space; a title without a space is used whole,
    // since find then returns npos.
    tag->roomName = item.Title.substr(0, item.Title.find(' '));
  }
  return go;
}

// A backpack has no record in the item database: its slot count and message are set here, and no
// InventoryID is assigned.
lb::GameObject* MakeBackpack(lb::Engine& engine, int slots) {
  lb::GameObject* go = MakeModel(engine, "Backpack");
  auto* pickup = go->AddComponent<InventoryItem>();
  pickup->ItemType = InventoryItem::Type::BackpackExpand;
  pickup->BackpackExpand = slots;
  pickup->messageType = InventoryItem::MessageType::Hint;
  pickup->message = "A school bag, still packed. Room for " + std::to_string(slots) + " more things.";
  pickup->PickupSound = "ItemPickup";
  pickup->PickupVolume = 0.8f;
  return go;
}

// Reads one placement and stops at the first fault, leaving the reason in error. Members read as
// optional keep the defaults of PickupPlacement when absent, so "template" and "at" are enough for
// a placement to parse.
bool ReadPlacement(const lb::Json& j, PickupPlacement& p, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object";
    return false;
  }
  if (!lb::ReadMember(j, "template", p.templateName, error)) return false;
  if (p.templateName.empty() || p.templateName.size() > 64) {
    error = "template: expected a name of 1 to 64 characters";
    return false;
  }
  if (!lb::ReadOptionalMember(j, "item", p.item, error) || !lb::ReadMember(j, "at", p.at, error) ||
      !lb::ReadOptionalMember(j, "yaw", p.yaw, error) || !lb::ReadOptionalMember(j, "amount", p.amount, error) ||
      !lb::ReadOptionalMember(j, "backpack", p.backpackSlots, error) ||
      !lb::ReadOptionalMember(j, "markLightObject", p.markLightObject, error))
    return false;
  for (float v : {p.at.x, p.at.y, p.at.z, p.yaw}) {
    // The finite test is needed on its own because a NaN compares false with the limit and would
    // slip past it. The limit applies to the yaw as well, in degrees.
    if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate) {
      error = "at / yaw: values must be finite and within 1000";
      return false;
    }
  }
  if (p.amount < 1 || p.amount > 1000 || p.backpackSlots < 0 || p.backpackSlots > 16) {
    error = "amount must be 1..1000 and backpack 0..16";
    return false;
  }
  return true;
}

}  // namespace

lb::GameObject* AddPickupGlint(lb::Engine& engine, lb::GameObject* parent, float height) {
  // Created on the first call and shared by later ones. Under additive blending a black tint adds
  // no light, so a glint starts out dark.
  static const lb::MaterialPtr material = [] {
    lb::MaterialPtr m = lb::Material::Create("PickupGlint", "Particles/Additive");
    m->SetColor(lb::Color::white());
    m->SetColor("_TintColor", lb::Color::black());
    return m;
  }();
  lb::GameObject* glint = engine.CreateGameObject("Glint", &parent->transform());
  // Parented to the pickup with a local offset, so the glint moves along with it.
  glint->transform().SetLocalPosition({0.0f, height, 0.0f});
  glint->transform().SetLocalScale({0.05f, 0.05f, 0.05f});
  glint->AddComponent<lb::MeshFilter>()->mesh = lb::Mesh::SharedPrimitive(lb::PrimitiveType::Sphere);
  glint->AddComponent<lb::MeshRenderer>()->SetSharedMaterial(material);
  glint->AddComponent<PickupGlint>();
  return glint;
}

void RegisterPickupTemplates() {
  for (const char* name :
       {"Key", "Flashlight", "Battery", "BatteryPack", "Lantern", "Oil", "OilPack", "Candle", "Bandage", "BandagePack",
        "Painkillers", "PainkillersPack", "Paper", "Revolver", "Bullets", "BulletsPack"}) {
    const std::string templateName = name;
    // The lambda holds its own copy of the name because it is called long after this loop has
    // ended. "Backpack" is not in the list, as PlacePickup handles that name itself.
    pickup_templates::Register(templateName, [templateName](lb::Engine& engine, const Item& item) {
      return MakeItemPickup(engine, templateName, item);
    });
  }
}

// Replaces the contents of out, and on a faulty entry keeps those before it. If the entry at index
// 3 is bad, out holds entries 0 to 2, the error starts with "pickups[3]: ", and later entries are
// not read.
bool ParsePickupPlacements(const lb::Json& json, std::vector<PickupPlacement>& out, std::string& error) {
  out.clear();
  if (!json.is_object() || json.find("pickups") == json.end() || !json.at("pickups").is_array()) {
    error = "expected an object with a list \"pickups\"";
    return false;
  }
  const lb::Json& list = json.at("pickups");
  // Checked before any entry is read, so a list that is too long yields no placements at all
  // rather than the first 256.
  if (list.size() > static_cast<std::size_t>(kMaxPlacements)) {
    error = "pickups: more than 256 placements";
    return false;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    PickupPlacement p;
    std::string why;
    if (!ReadPlacement(list[i], p, why)) {
      error = "pickups[" + std::to_string(i) + "]: " + why;
      return false;
    }
    out.push_back(std::move(p));
  }
  return true;
}

lb::GameObject* PlacePickup(lb::Engine& engine, lb::GameObject* parent, const PickupPlacement& p) {
  lb::GameObject* go = nullptr;
  if (p.templateName == "Backpack") {
    go = MakeBackpack(engine, p.backpackSlots);
  } else {
    const InventoryScriptable& database = InventoryScriptable::Bundled();
    const ItemMapper* record = nullptr;
    // The title must match exactly. The loop runs on after a match, so if two records share a
    // title the last one is used.
    for (const ItemMapper& m : database.ItemDatabase)
      if (m.Title == p.item) record = &m;
    if (!record) {
      lb::Log::Error("Pickups: no item \"" + p.item + "\" in the item database");
      return nullptr;
    }
    const Item item = MakeItem(record->ID, *record);
    // The registry decides which factory runs, and a null result is passed on to the caller.
    go = pickup_templates::Build(engine, p.templateName, item);
    if (!go) return nullptr;
    // Amount and the light flag belong to this placement rather than to the item, so they are set
    // after the factory has run. The backpack branch does not use them.
    if (auto* pickup = go->GetComponent<InventoryItem>()) {
      pickup->Amount = p.amount;
      pickup->markLightObject = p.markLightObject;
    }
  }
  // Laid out pickups rest where they were put; only a dropped one falls and rolls.
  if (auto* body = go->GetComponent<lb::Rigidbody>()) body->isKinematic = true;
  go->transform().SetParent(&parent->transform(), false);
  // Set after parenting, so that p.at is the final world position whatever the parent's transform
  // is.
  go->transform().SetPosition(p.at);
  go->transform().SetRotation(lb::Quaternion::Euler(0.0f, p.yaw, 0.0f));
  return go;
}

void PickupBuilder::BuildPickups() {
  // Comes before the file is opened, so the templates are registered even when the layout cannot
  // be read and this method returns early.
  RegisterPickupTemplates();
  lb::DataReader reader(lb::AssetPaths::Resolve("layouts/school-pickups.json"), "Pickups");
  if (!reader.ok()) return;  // the reader logs why
  std::string error;
  std::vector<PickupPlacement> placements;
  // A parse fault does not end the method: the problem is reported with the number of placements
  // kept, and those are still laid out below.
  if (!ParsePickupPlacements(reader.document(), placements, error))
    reader.Root().Problem(error + " (" + std::to_string(placements.size()) + " placed)");
  reader.Finish();
  lb::GameObject* parent = context_.Child(context_.root, "Pickups", {});
  // The returned pointer is ignored, so a pickup that cannot be made is skipped and the rest are
  // still placed.
  for (const PickupPlacement& p : placements) PlacePickup(context_.engine, parent, p);
}

}  // namespace content
