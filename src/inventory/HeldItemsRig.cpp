/*
 * Builds the held-item tree under a parent object: a switcher, an animated list object below it,
 * and one item per slot. Each light is an item object carrying the script, with a model child that
 * holds the meshes, the light and the clips; the script is given pointers to the parts it drives.
 * CreateHeldItems calls the Build functions, which use Child for plain nodes and Shape for drawn
 * ones. The switcher comes first because the list's clip names are read from it, and the console
 * is registered last, once the slots are filled.
 */
#include "inventory/HeldItemsRig.h"

#include <string>
#include <vector>

#include "inventory/BatteryUI.h"
#include "inventory/CandleItem.h"
#include "inventory/FlashlightScript.h"
#include "inventory/HeldItemEventRelay.h"
#include "inventory/HeldItemMeshes.h"
#include "inventory/HeldItemsConsole.h"
#include "inventory/ItemSwitcher.h"
#include "inventory/LanternItem.h"
#include "inventory/WeaponRig.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using held_meshes::Part;

lb::GameObject* Child(lb::Engine& engine, const char* name, lb::GameObject& parent, const lb::Vector3& local = {},
                      const lb::Vector3& euler = {}) {
  lb::GameObject* g = engine.CreateGameObject(name, &parent.transform());
  g->transform().SetLocalPosition(local);
  g->transform().SetLocalRotation(lb::Quaternion::Euler(euler));
  return g;
}

// Held things are never shadow casters of their own light: the beam starts in front of the lens.
lb::MeshRenderer* Shape(lb::Engine& engine, const char* name, lb::GameObject& parent, Part part,
                        const lb::MaterialPtr& material, const lb::Vector3& local = {}) {
  lb::GameObject* g = Child(engine, name, parent, local);
  // Get returns one shared mesh per part, so the lights' three hands use the same data; editing it
  // through one filter would change them all.
  g->AddComponent<lb::MeshFilter>()->mesh = held_meshes::Get(part);
  auto* renderer = g->AddComponent<lb::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  renderer->shadowCastingMode = lb::ShadowCastingMode::Off;
  return renderer;
}

lb::MaterialPtr FlameMaterial(const char* name, const lb::Color& color) {
  lb::MaterialPtr m = lb::Material::Create(name, "Particles/Additive");
  m->SetColor(lb::Color::white());
  m->SetColor("_TintColor", color);
  return m;
}

// The lights' common materials. CreateHeldItems makes one set for all three, so a change to the
// skin or the cloth shows on every light's hand or sleeve.
struct Palette {
  lb::MaterialPtr skin = held_meshes::Surface("HeldSkin", lb::Color(0.62f, 0.47f, 0.4f, 1.0f), 0.15f, "skin");
  lb::MaterialPtr sleeve = held_meshes::Surface("HeldSleeve", lb::Color(0.13f, 0.15f, 0.2f, 1.0f), 0.05f, "cloth");
  lb::MaterialPtr metalDark =
      held_meshes::Surface("HeldMetalDark", lb::Color(0.16f, 0.17f, 0.19f, 1.0f), 0.55f, "metal");
  lb::MaterialPtr chrome = held_meshes::Surface("HeldChrome", lb::Color(0.58f, 0.58f, 0.6f, 1.0f), 0.85f);
  lb::MaterialPtr rubber = held_meshes::Surface("HeldRubber", lb::Color(0.05f, 0.05f, 0.05f, 1.0f), 0.1f);
  lb::MaterialPtr tin = held_meshes::Surface("HeldTin", lb::Color(0.33f, 0.27f, 0.2f, 1.0f), 0.4f, "metal");
  lb::MaterialPtr wax = held_meshes::Surface("HeldWax", lb::Color(0.86f, 0.82f, 0.7f, 1.0f), 0.3f);
  lb::MaterialPtr wick = held_meshes::Surface("HeldWick", lb::Color(0.08f, 0.06f, 0.05f, 1.0f), 0.0f);
};

// The relay sits on the same object as the Animation, because clip events are sent to that object
// and have to be passed up to the item's scripts.
lb::Animation* Clips(lb::GameObject& model, std::vector<std::string> clips) {
  auto* anim = model.AddComponent<lb::Animation>();
  anim->playAutomatically = false;
  anim->clipNames = std::move(clips);
  model.AddComponent<HeldItemEventRelay>();
  return anim;
}

// A flame with a dim outer tongue and a bright core, 1 unit tall under `parent` scaled to `height`.
lb::GameObject* Flame(lb::Engine& engine, lb::GameObject& parent, const char* name, float height,
                      const lb::Vector3& local) {
  lb::GameObject* flame = Child(engine, name, parent, local);
  // The height goes on this inner node, so the returned object keeps a scale of 1 and can be
  // scaled without losing it. At height 0.035 the core's 0.05 offset becomes 0.00175.
  lb::GameObject* shape = Child(engine, "FlameShape", *flame);
  shape->transform().SetLocalScale({height, height, height});
  Shape(engine, "Outer", *shape, Part::Flame, FlameMaterial("HeldFlame", lb::Color(1.0f, 0.45f, 0.1f, 0.8f)));
  Shape(engine, "Core", *shape, Part::FlameCore, FlameMaterial("HeldFlameCore", lb::Color(1.0f, 0.85f, 0.55f, 1.0f)),
        {0, 0.05f, 0});
  return flame;
}

lb::GameObject* BuildFlashlight(lb::Engine& engine, lb::GameObject& list, const Palette& p, lb::AudioSource* sounds) {
  lb::GameObject* item = Child(engine, "Flashlight", list);
  // The model must stay the item's child 0, since held_item::Model finds it by that index. The
  // same holds for the lantern and the candle.
  lb::GameObject* model = Child(engine, "FlashlightModel", *item, {0.21f, -0.21f, 0.46f}, {2, -3, 0});
  Shape(engine, "Hand", *model, Part::Hand, p.skin);
  Shape(engine, "Sleeve", *model, Part::Sleeve, p.sleeve);
  Shape(engine, "Body", *model, Part::FlashlightBody, p.metalDark);
  Shape(engine, "Head", *model, Part::FlashlightHead, p.chrome);
  Shape(engine, "Switch", *model, Part::FlashlightSwitch, p.rubber);
  // The lens gets a material of its own instead of a palette one, and its renderer is kept for the
  // script's lensGlow.
  lb::MeshRenderer* lens = Shape(engine, "Lens", *model, Part::FlashlightLens,
                                 held_meshes::Surface("HeldLens", lb::Color(0.75f, 0.8f, 0.85f, 1.0f), 0.95f));
  // Just ahead of the glass: the lens is centred at 0.1465 and 0.002 thick, so its front is at
  // 0.1475 and the beam starts at 0.155.
  lb::GameObject* beamObject = Child(engine, "Beam", *model, {0, 0, 0.155f});
  auto* beam = beamObject->AddComponent<lb::Light>();
  beam->lightType = lb::LightType::Spot;
  // A cold, slightly blue LED, brighter than white: the battery bands scale it from there.
  beam->color = lb::Color(1.9f, 2.05f, 2.25f, 1.0f);
  beam->spotAngle = 40.0f;
  beam->range = 18.0f;
  beam->shadows = lb::LightShadows::Hard;
  beam->SetEnabled(false);
  Clips(*model, {"FlashlightDraw", "FlashlightHide", "FlashlightIdle", "FlashlightReload"});

  auto* flashlight = item->AddComponent<FlashlightScript>();
  flashlight->FlashlightGO = model;
  flashlight->LightObject = beam;
  flashlight->lensGlow = lens;
  flashlight->audioS = sounds;
  item->AddComponent<BatteryUI>()->Flashlight = flashlight;
  return item;
}

lb::GameObject* BuildLantern(lb::Engine& engine, lb::GameObject& list, const Palette& p, lb::AudioSource* sounds) {
  lb::GameObject* item = Child(engine, "Lantern", list);
  lb::GameObject* model = Child(engine, "LanternModel", *item, {0.28f, -0.21f, 0.55f}, {0, -10, 0});
  // The hand closes round the top of the bail; the lantern hangs below it.
  lb::GameObject* hand = Child(engine, "HandPivot", *model, {-0.02f, 0.2f, 0.0f}, {0, 0, -15});
  Shape(engine, "Hand", *hand, Part::Hand, p.skin);
  Shape(engine, "Sleeve", *hand, Part::Sleeve, p.sleeve);
  Shape(engine, "Frame", *model, Part::LanternFrame, p.tin);
  lb::MaterialPtr glass = lb::Material::Create("HeldLanternGlass", "Legacy Shaders/Transparent/Diffuse");
  glass->SetColor(lb::Color(0.85f, 0.78f, 0.6f, 0.22f));  // smoked glass
  Shape(engine, "Glass", *model, Part::LanternGlass, glass);
  Shape(engine, "Wick", *model, Part::LanternWick, p.wick);
  lb::GameObject* lightObject = Child(engine, "LanternLight", *model, {0, -0.02f, 0});
  auto* light = lightObject->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Point;
  // Warm paraffin light, brighter than white so the oil's steps dim it from a useful level.
  light->color = lb::Color(2.8f, 1.8f, 0.9f, 1.0f);
  light->range = 8.0f;
  light->intensity = 1.0f;
  // The light's first child is the flame, whose tint follows the light.
  lb::GameObject* flame = Child(engine, "LanternFlame", *lightObject, {0, -0.035f, 0});
  // The unit-tall flame becomes 5 cm. Its foot is at -0.02 - 0.035 = -0.055 in the model, a little
  // below the wick's top at -0.058 + 0.006 = -0.052, so the flame rises out of the wick.
  flame->transform().SetLocalScale({0.05f, 0.05f, 0.05f});
  flame->AddComponent<lb::MeshFilter>()->mesh = held_meshes::Get(Part::Flame);
  auto* flameRenderer = flame->AddComponent<lb::MeshRenderer>();
  flameRenderer->SetSharedMaterial(FlameMaterial("HeldLanternFlame", lb::Color(1.0f, 0.62f, 0.22f, 1.0f)));
  flameRenderer->shadowCastingMode = lb::ShadowCastingMode::Off;
  Clips(*model, {"LanternDraw", "LanternHide", "LanternIdle", "LanternReload"});
  // Only the model is hidden. The item object above it is left active, so the components on it are
  // not switched off too.
  model->SetActive(false);

  auto* lantern = item->AddComponent<LanternItem>();
  lantern->LanternGO = model;
  lantern->LanternLight = light;
  lantern->audioS = sounds;
  return item;
}

lb::GameObject* BuildCandle(lb::Engine& engine, lb::GameObject& list, const Palette& p) {
  lb::GameObject* item = Child(engine, "Candle", list);
  lb::GameObject* model = Child(engine, "CandleModel", *item, {0.16f, -0.26f, 0.4f});
  lb::GameObject* hand = Child(engine, "HandPivot", *model, {0.085f, 0.0f, 0.0f}, {0, 0, 0});
  Shape(engine, "Hand", *hand, Part::Hand, p.skin);
  Shape(engine, "Sleeve", *hand, Part::Sleeve, p.sleeve);
  Shape(engine, "Dish", *model, Part::CandleDish, p.tin);
  // The wax body: 1 unit tall scaled to 12 cm; its y scale is what burns down.
  lb::GameObject* body = Child(engine, "CandleBody", *model, {0, 0.012f, 0});
  lb::GameObject* waxShape = Child(engine, "Wax", *body);
  // The 12 cm goes on this inner node, so CandleBody's own y scale is 1 for a whole candle and 0.5
  // for half of one.
  waxShape->transform().SetLocalScale({1.0f, 0.12f, 1.0f});
  Shape(engine, "WaxMesh", *waxShape, Part::CandleWax, p.wax);
  // A child of the body, so it sinks as the body's y scale shrinks: at 1 it is 0.012 + 0.12 =
  // 0.132 up in the model, at 0.5 it is 0.012 + 0.06 = 0.072.
  lb::GameObject* tip = Child(engine, "FlamePosition", *body, {0, 0.12f, 0});
  Shape(engine, "Wick", *tip, Part::CandleWick, p.wick);
  // Parented to the model, not the body, so a shrinking y scale does not flatten the flame. It
  // does not follow the wax by itself either, which is why the script gets both the flame and
  // FlamePosition.
  lb::GameObject* flame = Flame(engine, *model, "CandleFlame", 0.035f, {0, 0.14f, 0});
  lb::GameObject* lightObject = Child(engine, "CandleLight", *model, {0, 0.16f, 0.02f});
  auto* light = lightObject->AddComponent<lb::Light>();
  light->lightType = lb::LightType::Point;
  light->color = lb::Color(2.6f, 1.5f, 0.7f, 1.0f);  // a small warm pool round the hand
  light->range = 5.5f;
  light->intensity = 0.9f;
  Clips(*model, {"CandleDraw", "CandleHide", "CandleIdle", "CandleBlowOutClip"});
  model->SetActive(false);

  auto* candle = item->AddComponent<CandleItem>();
  candle->CandleGO = model;
  candle->Candle = body;
  candle->CandleFlame = flame;
  candle->CandleLight = lightObject;
  candle->FlamePosition = tip;
  return item;
}

}  // namespace

// The flashlight, lantern and revolver are all handed the one source in sounds; the candle is
// built without it.
ItemSwitcher* CreateHeldItems(lb::Engine& engine, lb::GameObject& parent, lb::AudioSource* sounds) {
  const Palette palette;
  lb::GameObject* switcherObject = Child(engine, "ItemSwitcher", parent);
  auto* switcher = switcherObject->AddComponent<ItemSwitcher>();
  lb::GameObject* list = Child(engine, "HeldItems", *switcherObject);
  auto* lowering = list->AddComponent<lb::Animation>();
  lowering->playAutomatically = false;
  // Read from the switcher's own fields, so the clips listed here carry the names the switcher
  // holds.
  lowering->clipNames = {switcher->HideAnim, switcher->ShowAnim};
  switcher->WallDetectAnim = lowering;

  // The flashlight answers the binding until the player takes up another light.
  switcher->currentLightObject = kHeldFlashlight;
  // Slots are indexed by the kHeld IDs, so each ID must lie in 0..3; a further item needs a larger
  // size as well as its own ID.
  switcher->ItemList.resize(4);
  switcher->ItemList[kHeldFlashlight] = BuildFlashlight(engine, *list, palette, sounds);
  switcher->ItemList[kHeldLantern] = BuildLantern(engine, *list, palette, sounds);
  switcher->ItemList[kHeldCandle] = BuildCandle(engine, *list, palette);
  switcher->ItemList[kHeldWeapon] = weapon_rig::BuildRevolver(engine, *list, sounds);
  RegisterHeldItemsConsole(engine, *switcher);
  return switcher;
}
