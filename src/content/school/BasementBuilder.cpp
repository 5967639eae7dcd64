/*
 * Reads the basement's placement file and turns it into game objects: crates, hanging lamps,
 * pickups and zombies. The work has two stages. ParseBasementPlacements checks the JSON and fills
 * plain data without creating objects, then BuildBasementDwellers walks that data and creates
 * everything under one parent object. Each reader returns false with an error text at its first
 * fault, and the caller puts the place in front of it, as in "zombies[2]: route[5]: ...".
 */
#include "content/school/BasementBuilder.h"

#include <cmath>

#include "content/SchoolBuilder.h"
#include "content/school/PropMeshes.h"
#include "content/school/SchoolBuildContext.h"
#include "effects/ImpactEffect.h"
#include "effects/ResetPosition.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"
#include "saves/SaveObject.h"
#include "zombie/ZombieBehaviour.h"
#include "zombie/ZombieConsole.h"
#include "zombie/ZombieRig.h"

namespace content {
namespace {

// Caps on list lengths in the file. kMaxRoute holds per zombie, so 8 zombies can bring 128 route
// points in all.
constexpr std::size_t kMaxZombies = 8, kMaxRoute = 16, kMaxCrates = 32, kMaxBulbs = 8;
constexpr float kMaxCoordinate = 1000.0f;
constexpr float kCrateReset = 15.0f;

// Checks range as well as finiteness: 1000 and -1000 pass, 1000.5 fails. NaN needs the isfinite
// test, because comparing it with the limit is false and would let it through.
bool Finite(const lb::Vector3& v) {
  for (float c : {v.x, v.y, v.z})
    if (!std::isfinite(c) || std::abs(c) > kMaxCoordinate) return false;
  return true;
}

// A missing key is not a fault and gives an empty list. On a fault `out` keeps the points read
// before it: if element 2 is bad, elements 0 and 1 stay in.
bool ReadPoints(const lb::Json& j, const char* key, std::size_t most, std::vector<lb::Vector3>& out,
                std::string& error) {
  out.clear();
  if (!j.contains(key)) return true;
  const lb::Json& list = j.at(key);
  if (!list.is_array() || list.size() > most) {
    error = std::string(key) + ": expected a list of at most " + std::to_string(most) + " positions";
    return false;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    lb::Vector3 v;
    std::string why;
    if (!lb::FromJson(list[i], v, why) || !Finite(v)) {
      // An empty `why` means the value was read but failed Finite, so the range text is used. That
      // text spells out 1000 by hand and must change together with kMaxCoordinate.
      error = std::string(key) + "[" + std::to_string(i) +
              "]: " + (why.empty() ? "values must be finite and within 1000" : why);
      return false;
    }
    out.push_back(v);
  }
  return true;
}

bool ReadZombie(const lb::Json& j, ZombiePlacement& z, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object";
    return false;
  }
  // The chain stops at the first member that fails, so `error` describes that one. Only `at` is
  // read as a required member.
  if (!lb::ReadOptionalMember(j, "name", z.name, error) || !lb::ReadMember(j, "at", z.at, error) ||
      !lb::ReadOptionalMember(j, "yaw", z.yaw, error) || !lb::ReadOptionalMember(j, "health", z.health, error) ||
      !lb::ReadOptionalMember(j, "intelligence", z.intelligence, error) ||
      !ReadPoints(j, "route", kMaxRoute, z.route, error))
    return false;
  if (z.name.empty() || z.name.size() > 64) {
    error = "name: expected 1 to 64 characters";
    return false;
  }
  // Yaw shares the coordinate limit, so angles beyond a full turn, such as 720, are accepted.
  if (!Finite(z.at) || !std::isfinite(z.yaw) || std::abs(z.yaw) > kMaxCoordinate) {
    error = "at / yaw: values must be finite and within 1000";
    return false;
  }
  if (z.health < 1 || z.health > 1000 || z.intelligence < 0 || z.intelligence > 3) {
    error = "health must be 1..1000 and intelligence 0..3";
    return false;
  }
  return true;
}

// `n` is the crate's place in the list and only varies the yaw: crates 0, 1 and 2 stand at 0, 11
// and 22 degrees, and crate 3 is back at 0.
lb::GameObject* BuildCrate(SchoolBuildContext& context, lb::GameObject* parent, const lb::Vector3& at, int n) {
  lb::GameObject* go = context.Child(parent, "Crate", at, static_cast<float>(n % 3) * 11.0f);
  const lb::MeshPtr mesh = prop_meshes::Get(prop_meshes::Prop::Crate);
  go->AddComponent<lb::MeshFilter>()->mesh = mesh;
  go->AddComponent<lb::MeshRenderer>()->SetSharedMaterial(context.materials.Named("crate_wood"));
  auto* box = go->AddComponent<lb::BoxCollider>();
  // The collider is taken from the mesh bounds, so it fits even when the mesh origin is not in its
  // middle. With bounds from y 0 to 0.6, the centre is at 0.3 and the height is 0.6.
  box->SetCenter((mesh->boundsMin + mesh->boundsMax) * 0.5f);
  box->SetSize(mesh->boundsMax - mesh->boundsMin);
  go->SetLayer(kInteractLayer);
  go->AddComponent<lb::Rigidbody>()->mass = 12.0f;
  go->AddComponent<ResetPosition>()->distanceToReset = kCrateReset;
  go->AddComponent<ImpactEffect>();
  return go;
}

// The janitor's battery work lamp hung from a pipe: not on the mains, so it burns while the
// school's power is off; a wide, weak, yellow cone down that leaves the corners black.
void BuildBulb(SchoolBuildContext& context, lb::GameObject* parent, const lb::Vector3& at) {
  // Created on the first call and then shared by every bulb, so a change to this material shows on
  // all of them.
  static const lb::MaterialPtr glass = [] {
    lb::MaterialPtr m = lb::Material::Create("BasementWorkLamp", "Particles/Additive");
    m->SetColor(lb::Color::white());
    m->SetColor("_TintColor", lb::Color(1.0f, 0.75f, 0.4f, 1.0f));
    return m;
  }();
  lb::GameObject* bulb = context.Child(parent, "Bulb", at, 0.0f);
  bulb->transform().SetLocalScale({0.07f, 0.09f, 0.07f});
  bulb->AddComponent<lb::MeshFilter>()->mesh = lb::Mesh::SharedPrimitive(lb::PrimitiveType::Sphere);
  bulb->AddComponent<lb::MeshRenderer>()->SetSharedMaterial(glass);
  // The light hangs from `parent` and not from the bulb, which keeps it clear of the bulb's tiny
  // scale. It sits 0.1 below: a bulb at y 2.5 has its light at 2.4.
  lb::GameObject* lightObject = context.Child(parent, "BulbLight", at + lb::Vector3::down() * 0.1f, 0.0f);
  lightObject->transform().SetRotation(lb::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // down
  auto* light = lightObject->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Spot;
  light->spotAngle = 130.0f;
  light->color = lb::Color(1.9f, 1.35f, 0.7f, 1.0f);
  light->range = 11.0f;
  light->intensity = 2.4f;
  light->shadows = lb::LightShadows::Hard;
}

}  // namespace

// Reads zombies, crates, bulbs and pickups in that order, each of them optional. After a fault
// `out` holds what came before it: a bad zombies[2] leaves two zombies and no crates, bulbs or
// pickups.
bool ParseBasementPlacements(const lb::Json& json, BasementPlacements& out, std::string& error) {
  out = {};
  if (!json.is_object()) {
    error = "expected an object";
    return false;
  }
  if (json.contains("zombies")) {
    const lb::Json& list = json.at("zombies");
    if (!list.is_array() || list.size() > kMaxZombies) {
      // The 8 is typed into the text, so it has to follow kMaxZombies.
      error = "zombies: expected a list of at most 8";
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      ZombiePlacement z;
      std::string why;
      if (!ReadZombie(list[i], z, why)) {
        error = "zombies[" + std::to_string(i) + "]: " + why;
        return false;
      }
      out.zombies.push_back(std::move(z));
    }
  }
  if (!ReadPoints(json, "crates", kMaxCrates, out.crates, error) ||
      !ReadPoints(json, "bulbs", kMaxBulbs, out.bulbs, error))
    return false;
  if (json.contains("pickups") && !ParsePickupPlacements(json, out.pickups, error)) return false;
  return true;
}

void BasementBuilder::BuildBasementDwellers() {
  lb::DataReader reader(lb::AssetPaths::Resolve("layouts/school-basement.json"), "Basement");
  if (!reader.ok()) return;  // the reader logs why
  std::string error;
  BasementPlacements placements;
  // There is no return after a parse error, so the entries read before the fault are still built
  // below.
  if (!ParseBasementPlacements(reader.document(), placements, error)) reader.Root().Problem(error);
  reader.Finish();
  lb::Engine& engine = context_.engine;
  lb::GameObject* parent = context_.Child(context_.root, "BasementDwellers", {});
  for (std::size_t i = 0; i < placements.crates.size(); ++i)
    BuildCrate(context_, parent, placements.crates[i], static_cast<int>(i));
  for (const lb::Vector3& at : placements.bulbs) BuildBulb(context_, parent, at);
  // Stays ahead of the loop that places the pickups.
  RegisterPickupTemplates();
  for (const PickupPlacement& p : placements.pickups) PlacePickup(engine, parent, p);
  for (const ZombiePlacement& z : placements.zombies) {
    zombie_rig::ZombieSpec spec;
    spec.name = z.name;
    spec.feet = z.at;
    spec.yaw = z.yaw;
    spec.health = z.health;
    spec.intelligence = z.intelligence;
    spec.route = z.route;
    ZombieBehaviour* zombie = zombie_rig::CreateZombie(engine, spec, parent);
    // A full save keeps him by his name: where he is, how hurt, whether he is dead.
    auto* save = zombie->gameObject().AddComponent<SaveObject>();
    save->saveType = SaveObject::SaveType::NPC;
    // The name from the file is the save key, so renaming a zombie there cuts him off from saves
    // made under his old name.
    save->uniqueName = z.name;
  }
  // Runs even when the list of zombies is empty, but not when the file could not be read.
  RegisterZombieConsole(engine);
}

}  // namespace content
