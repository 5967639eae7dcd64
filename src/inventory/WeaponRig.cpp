/*
 * Assembles the revolver out of simple shapes and procedural materials, fills in its
 * WeaponController and exposes the weapon to the state dump and the console. BuildRevolver drives
 * the rest: it makes the object tree, then the controller, because the muzzle and mark builders
 * write their objects into that controller's fields. The animation clips are built once, shared,
 * and tied to the tree only by names, so an object, a clip and the controller field that names it
 * must be changed together. Firing and reloading stay in the controller; the console commands only
 * call its public methods.
 */
#include "inventory/WeaponRig.h"

#include <map>
#include <string>

#include "building/SceneNames.h"
#include "inventory/BulletHole.h"
#include "inventory/HeldItemEventRelay.h"
#include "inventory/HeldItemMeshes.h"
#include "inventory/WeaponController.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace weapon_rig {
namespace {

using lb::Vector3;
// A layer index, not a bit mask: BuildRevolver turns it into a mask and inverts that, so a shot's
// ray tests every layer but this one.
constexpr int kIgnoreRaycastLayer = 2;

// The pose is relative to the parent, with angles in degrees. With the defaults the new object
// sits exactly on its parent, which suits pure grouping nodes such as Recoil.
lb::GameObject* Child(lb::Engine& engine, const char* name, lb::GameObject& parent, const Vector3& local = {},
                      const Vector3& euler = {}, const Vector3& scale = {1, 1, 1}) {
  lb::GameObject* g = engine.CreateGameObject(name, &parent.transform());
  g->transform().SetLocalPosition(local);
  g->transform().SetLocalRotation(lb::Quaternion::Euler(euler));
  g->transform().SetLocalScale(scale);
  return g;
}

// Adds a new filter and renderer on every call, so call it once per object. Shadows are off for
// all that is built here, the mark templates included.
lb::MeshRenderer* Draw(lb::GameObject& g, const lb::MeshPtr& mesh, const lb::MaterialPtr& material) {
  g.AddComponent<lb::MeshFilter>()->mesh = mesh;
  auto* renderer = g.AddComponent<lb::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->shadowCastingMode = lb::ShadowCastingMode::Off;
  return renderer;
}

// A primitive of unit size scaled to `size` (a cylinder's y is its half height).
lb::MeshRenderer* Piece(lb::Engine& engine, const char* name, lb::GameObject& parent, lb::PrimitiveType type,
                        const Vector3& at, const Vector3& size, const lb::MaterialPtr& material,
                        const Vector3& euler = {}) {
  // The size becomes the piece's own scale, so anything parented to a piece would be stretched
  // with it; that is why the pieces hang side by side under the gun.
  lb::GameObject* g = Child(engine, name, parent, at, euler, size);
  return Draw(*g, lb::Mesh::SharedPrimitive(type), material);
}

lb::MaterialPtr Decal(const char* name, const lb::Color& color) {
  lb::MaterialPtr m = lb::Material::Create(name, "Legacy Shaders/Transparent/Diffuse");
  m->SetColor(color);
  m->SetProceduralTexture("circle");
  return m;
}

// ---------------------------------------------------------------- clips

Vector3 Recoil(float back, float up) { return {0.0f, up, -back}; }

// Every clip moves a single object, found by the path "Recoil", which must stay the name of the
// child BuildRevolver puts under WeaponModel. Position and rotation have separate key lists and
// need not share key times.
lb::AnimationClipPtr MakeClip(const char* name, float length, lb::WrapMode mode, std::vector<lb::Keyframe> position,
                              std::vector<lb::Keyframe> rotation) {
  auto clip = lb::AnimationClip::Create(name, length, mode);
  lb::TransformCurve curve;
  curve.path = "Recoil";
  curve.position = std::move(position);
  curve.rotation = std::move(rotation);
  clip->curves.push_back(std::move(curve));
  return clip;
}

// Each map key is also the name BuildRevolver writes into the controller's animation fields, so
// rename both together.
std::map<std::string, lb::AnimationClipPtr> BuildClips() {
  std::map<std::string, lb::AnimationClipPtr> clips;
  // Zero offset and zero angles, the pose in which Recoil is built. Clips that end here leave the
  // gun where the model's own position puts it.
  const Vector3 rest{};
  // Drawn up from the hip, the muzzle rising last.
  clips["RevolverDraw"] = MakeClip("RevolverDraw", 0.5f, lb::WrapMode::Once,
                                   {{0.0f, {0.05f, -0.3f, -0.1f}}, {0.3f, {0.01f, -0.03f, -0.02f}}, {0.5f, rest}},
                                   {{0.0f, {50, -15, 20}}, {0.3f, {6, -3, 3}}, {0.5f, rest}});
  // Ends lowered instead of at rest, close to where the draw clip begins, so the gun does not jump
  // back into view as it is put away.
  clips["RevolverHide"] =
      MakeClip("RevolverHide", 0.35f, lb::WrapMode::Once, {{0.0f, rest}, {0.35f, {0.05f, -0.32f, -0.1f}}},
               {{0.0f, rest}, {0.35f, {50, -15, 20}}});
  // The heavy kick of an old revolver: back and up at once, settling in a third of a second.
  clips["RevolverFire"] =
      MakeClip("RevolverFire", 0.32f, lb::WrapMode::Once, {{0.0f, rest}, {0.04f, Recoil(0.06f, 0.025f)}, {0.32f, rest}},
               {{0.0f, rest}, {0.04f, {-16, 0, 2}}, {0.14f, {-5, 0, 1}}, {0.32f, rest}});
  // The cylinder swung out to the left, tipped up for the empties, thumbed round, swung back.
  clips["RevolverReload"] =
      MakeClip("RevolverReload", 1.8f, lb::WrapMode::Once,
               {{0.0f, rest}, {0.3f, {-0.06f, -0.05f, 0.0f}}, {1.4f, {-0.06f, -0.06f, 0.0f}}, {1.8f, rest}},
               {{0.0f, rest},
                {0.3f, {-10, 10, 70}},
                {0.55f, {-40, 10, 60}},
                {0.8f, {15, 5, 70}},
                {1.4f, {10, 5, 70}},
                {1.8f, rest}});
  // One key at time zero holds the rest pose for the whole second, which also clears any pose left
  // by another clip.
  clips["RevolverIdle"] = MakeClip("RevolverIdle", 1.0f, lb::WrapMode::Once, {{0.0f, rest}}, {{0.0f, rest}});
  return clips;
}

// Built on the first call and kept until the program ends. Every revolver gets the same clip
// objects, so changing one clip changes it for all.
const std::map<std::string, lb::AnimationClipPtr>& Clips() {
  static const std::map<std::string, lb::AnimationClipPtr> clips = BuildClips();
  return clips;
}

// ---------------------------------------------------------------- model

struct Palette {
  lb::MaterialPtr skin = held_meshes::Surface("HeldSkin", lb::Color(0.62f, 0.47f, 0.4f, 1.0f), 0.15f, "skin");
  lb::MaterialPtr sleeve = held_meshes::Surface("HeldSleeve", lb::Color(0.13f, 0.15f, 0.2f, 1.0f), 0.05f, "cloth");
  lb::MaterialPtr blued = held_meshes::Surface("RevolverSteel", lb::Color(0.12f, 0.13f, 0.15f, 1.0f), 0.7f, "metal");
  lb::MaterialPtr worn = held_meshes::Surface("RevolverWorn", lb::Color(0.36f, 0.36f, 0.37f, 1.0f), 0.8f, "metal");
  lb::MaterialPtr grip = held_meshes::Surface("RevolverGrip", lb::Color(0.3f, 0.17f, 0.09f, 1.0f), 0.35f, "wood");
};

// The gun itself, its bore along +z from the origin at the cylinder.
void BuildGun(lb::Engine& engine, lb::GameObject& gun, const Palette& p) {
  using lb::PrimitiveType;
  // The quarter turn about x lays the cylinder's y axis along the bore. A half height of 0.075
  // centred at z 0.1 makes the barrel run from 0.025 to 0.175.
  Piece(engine, "Barrel", gun, PrimitiveType::Cylinder, {0, 0.012f, 0.1f}, {0.022f, 0.075f, 0.022f}, p.blued,
        {90, 0, 0});
  Piece(engine, "Rib", gun, PrimitiveType::Box, {0, 0.026f, 0.1f}, {0.008f, 0.008f, 0.15f}, p.blued);
  // Its lower edge, 0.034 - 0.006 = 0.028, sinks just below the rib's top at 0.030, so no gap
  // shows. The aim position in BuildRevolver depends on this height.
  Piece(engine, "FrontSight", gun, PrimitiveType::Box, {0, 0.034f, 0.17f}, {0.004f, 0.012f, 0.008f}, p.worn);
  Piece(engine, "Cylinder", gun, PrimitiveType::Cylinder, {0, 0.004f, 0.0f}, {0.042f, 0.022f, 0.042f}, p.worn,
        {90, 0, 0});
  // Narrower than the cylinder, 0.026 against 0.042, so the cylinder stands out 0.008 on each
  // side.
  Piece(engine, "Frame", gun, PrimitiveType::Box, {0, 0.0f, -0.005f}, {0.026f, 0.05f, 0.07f}, p.blued);
  Piece(engine, "Hammer", gun, PrimitiveType::Box, {0, 0.03f, -0.045f}, {0.008f, 0.022f, 0.014f}, p.worn, {-25, 0, 0});
  Piece(engine, "TriggerGuard", gun, PrimitiveType::Box, {0, -0.035f, -0.005f}, {0.01f, 0.008f, 0.045f}, p.blued);
  // Leans by the same -18 degrees as HandPivot in BuildRevolver; change both or the hand no longer
  // follows the grip.
  Piece(engine, "Grip", gun, PrimitiveType::Box, {0, -0.05f, -0.05f}, {0.03f, 0.085f, 0.036f}, p.grip, {-18, 0, 0});
}

lb::GameObject* BuildMuzzle(lb::Engine& engine, lb::GameObject& gun, WeaponController& weapon) {
  // Sits at z 0.2, just ahead of the barrel's end at 0.175, and under the gun, so flash and light
  // follow the recoil.
  lb::GameObject* muzzle = Child(engine, "muzzle_flash", gun, {0, 0.012f, 0.2f}, {90, 0, 0}, {0.09f, 0.09f, 0.09f});
  lb::MaterialPtr flash = lb::Material::Create("MuzzleFlash", "Particles/Additive");
  flash->SetColor(lb::Color::white());
  // The additive particle shader takes its tint from this property, so the orange goes here while
  // the main colour stays white.
  flash->SetColor("_TintColor", lb::Color(1.0f, 0.7f, 0.3f, 1.0f));
  weapon.muzzleFlash = Draw(*muzzle, held_meshes::Get(held_meshes::Part::Flame), flash);
  lb::GameObject* lightObject = Child(engine, "MuzzleLight", gun, {0, 0.03f, 0.25f});
  auto* light = lightObject->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Point;
  light->color = lb::Color(3.0f, 1.9f, 0.9f, 1.0f);  // a hot orange flash that lights the room for a step
  light->range = 9.0f;
  light->intensity = 2.5f;
  weapon.muzzleLight = light;
  return muzzle;
}

// The mark templates: kept inactive, cloned at hits.
void BuildMarks(lb::Engine& engine, lb::GameObject& item, WeaponController& weapon) {
  lb::GameObject* marks = Child(engine, "BulletMarks", item);
  // Switched off before the templates are added, so they are never active in the scene. Only this
  // holder is off; the templates keep their own active flags.
  marks->SetActive(false);
  lb::GameObject* chip = Child(engine, "BulletHole", *marks);
  // The flattening scale is on a child, leaving the mark's root at scale 1. Half height 0.0015
  // gives a disc 0.035 wide and 0.003 thick, its flat faces along the root's y axis.
  lb::GameObject* chipShape = Child(engine, "Shape", *chip, {}, {}, {0.035f, 0.0015f, 0.035f});
  Draw(*chipShape, lb::Mesh::SharedPrimitive(lb::PrimitiveType::Cylinder),
       Decal("BulletHole_0", {0.04f, 0.035f, 0.03f, 0.95f}));
  auto* looks = chip->AddComponent<BulletHole>();
  looks->BulletHoles = {Decal("BulletHole_0", {0.04f, 0.035f, 0.03f, 0.95f}),
                        Decal("BulletHole_1", {0.08f, 0.07f, 0.06f, 0.9f}),
                        Decal("BulletHole_2", {0.02f, 0.02f, 0.02f, 1.0f})};
  lb::GameObject* wound = Child(engine, "FleshHole", *marks);
  lb::GameObject* woundShape = Child(engine, "Shape", *wound, {}, {}, {0.06f, 0.004f, 0.06f});
  Draw(*woundShape, lb::Mesh::SharedPrimitive(lb::PrimitiveType::Cylinder),
       Decal("FleshHole", {0.3f, 0.02f, 0.02f, 1.0f}));
  // Order matters, since the first entry serves surfaces whose tag has no entry. With the flesh
  // entry first, an unlisted surface would get a wound and be treated as flesh.
  weapon.Bulletmarks = {{scene_tag::Untagged, chip, false}, {scene_tag::Flesh, wound, true}};
}

lb::Json WeaponState(const WeaponController& w) {
  lb::Json j = lb::Json::object();
  j["mode"] = std::string(lb::EnumToName(w.currentMode));
  j["magazine"] = w.bulletsRemaining;
  j["spare"] = w.bullets;
  j["aiming"] = w.aiming;
  j["selected"] = w.selected;
  j["reloading"] = w.reloading;
  j["shots"] = w.shotsFired();
  j["marks"] = w.markCount();
  const WeaponHit& hit = w.lastHit();
  // No hit is written as null, so the key is present either way. The texts are copies that outlast
  // the object, while objectPosition is left out once the target is gone.
  if (hit.any) {
    j["lastHit"] = {{"surface", hit.surface}, {"object", hit.object}, {"damage", hit.damage}, {"pushed", hit.pushed}};
    // Where the hit object is now: a pushed crate's slide shows in a trace.
    if (const lb::GameObject* target = hit.target.get())
      j["lastHit"]["objectPosition"] = lb::ToJson(target->transform().position());
  } else {
    j["lastHit"] = nullptr;
  }
  return j;
}

WeaponController* FindWeapon(lb::Engine& engine) { return engine.FindObjectOfType<WeaponController>(); }

}  // namespace

// Gives null for an unknown name. The name itself must not be null, because the lookup makes a
// std::string of it.
lb::AnimationClipPtr Clip(const char* name) {
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : it->second;
}

lb::GameObject* BuildRevolver(lb::Engine& engine, lb::GameObject& list, lb::AudioSource* sounds) {
  const Palette p;
  // The controller goes on this outer object and the visible parts on WeaponModel below it, so the
  // model can be hidden without switching the controller off.
  lb::GameObject* item = Child(engine, "Weapon", list);
  // Held low and to the right; aimed, the sights come up to the centre of the view.
  lb::GameObject* model = Child(engine, "WeaponModel", *item, {0.17f, -0.19f, 0.42f});
  // Keeps the clips' movement apart from the model's hip or aim position: a kick adds to that
  // position instead of overwriting it. Hand and gun both hang here and move as one.
  lb::GameObject* recoil = Child(engine, "Recoil", *model);
  lb::GameObject* hand = Child(engine, "HandPivot", *recoil, {0.0f, -0.055f, -0.06f}, {-18, 0, 0});
  Draw(*Child(engine, "Hand", *hand), held_meshes::Get(held_meshes::Part::Hand), p.skin);
  Draw(*Child(engine, "Sleeve", *hand), held_meshes::Get(held_meshes::Part::Sleeve), p.sleeve);
  lb::GameObject* gun = Child(engine, "Revolver", *recoil);
  BuildGun(engine, *gun, p);
  auto* weapon = item->AddComponent<WeaponController>();
  BuildMuzzle(engine, *gun, *weapon);
  auto* anim = model->AddComponent<lb::Animation>();
  anim->playAutomatically = false;
  for (const auto& [name, clip] : Clips()) anim->AddClip(clip, name);
  model->AddComponent<HeldItemEventRelay>();
  // The gun starts holstered, with its model hidden.
  model->SetActive(false);
  BuildMarks(engine, *item, *weapon);

  weapon->firstMode = weapon->currentMode = fireMode::Semi;
  weapon->secondMode = fireMode::None;  // a revolver has one way to fire
  // Starts with a full magazine; the controller's own defaults are 20 per magazine and none
  // loaded.
  weapon->bulletsPerMag = weapon->bulletsRemaining = kCylinder;
  weapon->damage = kDamage;
  weapon->fireRateFirstMode = weapon->fireRate = 0.45f;
  weapon->range = 80.0f;
  weapon->hitforce = 20.0f;
  weapon->layerMask =
      ~lb::LayerMask::Of(kIgnoreRaycastLayer);   // a body's walking capsule lets shots through to its limbs
  // With the model here, the front sight's centre is at -0.036 + 0.034 = -0.002, almost on the
  // view's axis, and x 0 removes the hip offset of 0.17.
  weapon->aimPosition = {0.0f, -0.036f, 0.28f};  // the sights on the centre of the view
  weapon->FOV = 42;
  weapon->kickUp = 3.0f;
  weapon->kickSideways = 1.2f;
  weapon->aSource = sounds;
  // These name sounds, although two of them are spelled like animation clips; the two sets are
  // independent.
  weapon->soundDraw = "RevolverDraw";
  weapon->soundFire = "RevolverShot";
  weapon->soundEmpty = "RevolverEmpty";
  weapon->soundReload = "RevolverReload";
  weapon->fireAnim = "RevolverFire";
  weapon->drawAnim = "RevolverDraw";
  weapon->hideAnim = "RevolverHide";
  weapon->reloadAnim = "RevolverReload";
  weapon->idleAnim = "RevolverIdle";
  // The default names a clip this rig never adds, and with a single fire mode there is no switch
  // to animate.
  weapon->switchAnim.clear();
  RegisterWeaponConsole(engine, *weapon);
  return item;
}

void RegisterWeaponConsole(lb::Engine& engine, WeaponController& weapon) {
  // The reporter keeps a reference to this very weapon, which must stay alive while the reporter
  // can be called. The commands below capture only the engine and look the weapon up on each call.
  engine.SetStateReporter(
      "weapon", [&weapon] { return WeaponState(weapon); }, &weapon);
  auto& console = engine.Get<lb::Console>();
  console.Register("fire", "fire: the weapon in hand fires once, as a press of the fire key", [&engine](const auto&) {
    WeaponController* w = FindWeapon(engine);
    if (!w || !w->selected) return std::string("no weapon is out");
    // FirePressed returns nothing, so the shot counter tells the outcome: 4 before and 5 after
    // gives an empty reply, 4 and 4 gives the click. Only shots counted before FirePressed returns
    // are seen.
    const int before = w->shotsFired();
    w->FirePressed();
    return w->shotsFired() > before ? std::string() : std::string("click: nothing fired");
  });
  console.Register("reload", "reload: the weapon in hand reloads from the spare bullets", [&engine](const auto&) {
    WeaponController* w = FindWeapon(engine);
    if (!w || !w->selected) return std::string("no weapon is out");
    // Only starts the routine, so the empty reply arrives before the magazine is refilled and does
    // not confirm a reload.
    w->StartReload();
    return std::string();
  });
}

}  // namespace weapon_rig
