/*
 * Runs the flashlight's charge, beam and battery gauge around two states: isSelected for being in
 * hand and isOn for being lit. Update reads the key, drains the charge while lit and calls
 * ShowBand, which sets icon and brightness through BandOf; LateUpdate aims the beam. Raising,
 * lowering and reloading play clips, and the coroutines Lowering and Reloading wait for theirs to
 * end before they finish the change of state. The gauge's fade goes through the static UIFader
 * colour, which Update copies to the icon while isSelected holds.
 */
#include "inventory/FlashlightScript.h"

#include <algorithm>
#include <cmath>

#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/InventoryMessages.h"
#include "inventory/HeldItemIcons.h"
#include "inventory/HeldItemMessages.h"
#include "inventory/HeldItemSupport.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "scripts/ScriptManager.h"
#include "uikit/UIFader.h"

void FlashlightScript::Reflect(lb::ComponentTypeBuilder<FlashlightScript>& b) {
  b.Field("FlashlightGO", &FlashlightScript::FlashlightGO);
  b.Field("LightObject", &FlashlightScript::LightObject);
  b.Field("audioS", &FlashlightScript::audioS);
  b.Field("ClickSound", &FlashlightScript::ClickSound);
  b.Field("FlashlightInventoryID", &FlashlightScript::FlashlightInventoryID);
  b.Field("batteryLifeInSec", &FlashlightScript::batteryLifeInSec);
  b.SaveField("batteryPercentage", &FlashlightScript::batteryPercentage);
  b.Field("canReloadPercent", &FlashlightScript::canReloadPercent);
  b.Field("DrawAnim", &FlashlightScript::DrawAnim);
  b.Field("HideAnim", &FlashlightScript::HideAnim);
  b.Field("ReloadAnim", &FlashlightScript::ReloadAnim);
  b.Field("IdleAnim", &FlashlightScript::IdleAnim);
  b.Field("DrawSpeed", &FlashlightScript::DrawSpeed);
  b.Field("HideSpeed", &FlashlightScript::HideSpeed);
  b.Field("ReloadSpeed", &FlashlightScript::ReloadSpeed);
  b.Message(held_msg::Select, &FlashlightScript::Select);
  b.Message(held_msg::Deselect, &FlashlightScript::Deselect);
  b.Message(held_msg::Disable, &FlashlightScript::Disable);
  b.Message(held_msg::LoaderSetItemEnabled, &FlashlightScript::LoaderSetItemEnabled);
  b.Message(held_msg::Reload, &FlashlightScript::Reload);
  b.Message(held_msg::WallHit, &FlashlightScript::WallHit);
  b.Message(held_event::Event_FlashlightOn, &FlashlightScript::Event_FlashlightOn);
}

// Rounds the charge up to the next multiple of 5: 73 gives ceil(14.6) * 5 = 75 and a target of
// 0.75, while 70 stays 70. At 1 or below the band is empty, so 1.5 still shows 5.
BatteryBand FlashlightScript::BandOf(float charge) {
  const float p = lb::Mathf::Clamp(charge, 0.0f, 100.0f);
  if (p <= 1.0f) return {0, 0.0f, 2.0f};
  // The band (upper - 5, upper]: 95 < p <= 100 shows 100 only above 95.
  int upper = static_cast<int>(std::ceil(p / 5.0f)) * 5;
  if (p > 95.0f) upper = 100;
  upper = std::clamp(upper, 5, 100);
  return {upper, static_cast<float>(upper) / 100.0f, 1.0f};
}

void FlashlightScript::Awake() {
  if (!FlashlightGO) FlashlightGO = held_item::Model(gameObject());
  if (FlashlightGO) {
    anim_ = FlashlightGO->GetComponent<lb::Animation>();
    // Hidden until drawn; a LoaderSetItemEnabled that came before this would be undone.
    FlashlightGO->SetActive(false);
  }
  scripts_ = held_item::FindScriptManager(gameObject());
}

void FlashlightScript::Start() {
  if (FlashlightInventoryID < 0)
    FlashlightInventoryID = held_item::ItemIdByTitle(held_item::Inventory(scripts_.get()), kItemTitle);
  if (ItemSwitcherInterface* switcher = held_item::Switcher(scripts_.get()))
    switcherID = switcher->GetIDByObject(&gameObject());
  if (GameManagerInterface* manager = GameManagerInterface::instance) {
    BatterySpriteUI = manager->BatteryRemaining.get();
    if (BatterySpriteUI) {
      BatterySprite = BatterySpriteUI->GetComponent<lb::Image>();
      // The gauge is shaped for the icon (2:1), at the same place.
      if (auto* rect = BatterySpriteUI->GetComponent<lb::RectTransform>())
        rect->sizeDelta = {static_cast<float>(held_icons::kBatteryWidth),
                           static_cast<float>(held_icons::kBatteryHeight)};
    }
  }
  if (BatterySprite) {
    BatterySprite->imageType = lb::ImageType::Simple;
    UIFader::SetColor(BatterySprite->color);
  }
  held_item::SetClipSpeed(anim_.get(), DrawAnim, DrawSpeed);
  held_item::SetClipSpeed(anim_.get(), HideAnim, HideSpeed);
  held_item::SetClipSpeed(anim_.get(), ReloadAnim, ReloadSpeed);
  defaultLightPercentagle = batteryPercentage;
  click_ = held_item::Clip(engine(), ClickSound);
  // Set directly, because ShowBand only creeps towards the target and the beam would otherwise
  // start at its authored brightness.
  if (LightObject) LightObject->intensity = BandOf(batteryPercentage).targetIntensity;
}

void FlashlightScript::Select() {
  if (BatterySpriteUI) BatterySpriteUI->SetActive(true);
  StartCoroutine(UIFader::FadeIn(time(), kIconFadeSpeed));
  if (FlashlightGO) FlashlightGO->SetActive(true);
  held_item::PlayClip(anim_.get(), DrawAnim);
  isSelected = true;
}

void FlashlightScript::Deselect() {
  // A reload runs to its end first: lowering now would start the hide clip over the reload clip
  // that Reloading is waiting on.
  if (!modelActive() || isReloading) return;
  StartCoroutine(UIFader::FadeOut(time(), kIconFadeSpeed));
  StartCoroutine(Lowering());
}

void FlashlightScript::Disable() {
  isOn = isSelected = false;
  if (FlashlightGO) FlashlightGO->SetActive(false);
}

void FlashlightScript::LoaderSetItemEnabled() {
  if (FlashlightGO) FlashlightGO->SetActive(true);
  held_item::PlayClip(anim_.get(), IdleAnim);
  // isOn is set directly because the idle clip is played here and not the draw clip, whose event
  // switches the light on.
  isOn = isSelected = true;
}

void FlashlightScript::Reload() {
  if (!modelActive() || batteryPercentage >= canReloadPercent || isReloading) return;
  isReloading = true;
  StartCoroutine(Reloading());
}

void FlashlightScript::Event_FlashlightOn() {
  isOn = !isOn;
  PlayClick();
}

void FlashlightScript::PlayClick() { held_item::PlayOnce(audioS.get(), click_, clickVolume); }

lb::Routine FlashlightScript::Lowering() {
  held_item::PlayClip(anim_.get(), HideAnim);
  // The draw clip's event toggles isOn, so it has to be off here for the next draw to light the
  // beam.
  isOn = false;
  PlayClick();
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  // Cleared only after the hide clip, because Update stops copying the fading colour to the gauge
  // once isSelected is false.
  isSelected = false;
  if (FlashlightGO) FlashlightGO->SetActive(false);
}

lb::Routine FlashlightScript::Reloading() {
  held_item::PlayClip(anim_.get(), ReloadAnim);
  isOn = false;
  PlayClick();
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  batteryPercentage = defaultLightPercentagle;
  isReloading = false;
}

void FlashlightScript::HandleUseKey() {
  ItemSwitcherInterface* switcher = held_item::Switcher(scripts_.get());
  const InventoryInterface* inventory = held_item::Inventory(scripts_.get());
  const bool inCharge = inventory && FlashlightInventoryID >= 0 &&
                        inventory->CheckItemIDInventory(FlashlightInventoryID) && !isReloading && switcher &&
                        switcher->currentLightObject == switcherID;
  // Drops a press in progress when the flashlight is not carried, is reloading or is not the
  // current light; past this block switcher is known to be non-null.
  if (!inCharge) {
    isPressed = false;
    return;
  }
  held_item::ToggleWithKey(engine(), *switcher, anim_.get(), UseItemKey, isSelected, switcherID, isPressed,
                           [this] { Deselect(); });
}

void FlashlightScript::ShowBand(float dt) {
  band = BandOf(batteryPercentage);
  if (BatterySprite) {
    BatterySprite->sprite = BatterySprites.Get(band.iconStep);
    // Red replaces the fader's colour, which Update copies in just before while isSelected, but
    // the alpha is kept so the gauge still fades.
    if (band.empty()) BatterySprite->color = lb::Color(1.0f, 0.15f, 0.1f, BatterySprite->color.a);
  }
  // Moves a fraction of the gap per frame: from 1.0 towards 0.75 with dt 0.02 it reaches 0.995;
  // the empty band doubles that fraction.
  if (LightObject)
    LightObject->intensity = lb::Mathf::Lerp(LightObject->intensity, band.targetIntensity, dt * band.approachRate);
  if (lensGlow) {
    const float glow = isOn && LightObject ? LightObject->intensity : 0.0f;
    lensGlow->material()->SetColor("_EmissionColor", lb::Color(0.9f * glow, 0.95f * glow, glow, 1.0f));
  }
}

void FlashlightScript::Update() {
  const float dt = time().deltaTime();
  if (lb::KeyCode key = held_item::BindingKey(scripts_.get(), kBinding); key != lb::KeyCode::None) UseItemKey = key;
  canReload_ = batteryPercentage < canReloadPercent;
  HandleUseKey();
  if (isSelected && BatterySprite) BatterySprite->color = UIFader::fadeColor;
  if (isOn) {
    if (LightObject) LightObject->SetEnabled(true);
    // A life of 300 s drains a third of a percent per second; zero or less turns the drain off and
    // avoids the division.
    if (batteryLifeInSec > 0.0f) batteryPercentage -= dt * 100.0f / batteryLifeInSec;
  } else if (LightObject) {
    LightObject->SetEnabled(false);
  }
  batteryPercentage = lb::Mathf::Clamp(batteryPercentage, 0.0f, 100.0f);
  ShowBand(dt);
}

void FlashlightScript::LateUpdate() {
  lb::Light* beam = LightObject.get();
  lb::Camera* camera = lb::Camera::main(engine());
  if (!beam || !beam->isActiveAndEnabled() || !camera) return;
  const lb::Transform& eye = camera->transform();
  const lb::Vector3 from = eye.position(), ahead = eye.forward();
  const lb::Vector3 lens = from + eye.right() * 0.11f - eye.up() * 0.09f + ahead * 0.08f;
  float reach = 10.0f;  // where nothing is hit, a point well down the hall
  lb::RaycastHit hit;
  // A hit closer than 0.2 is moved out to 0.2. The lens is 0.08 ahead of the eye, so a hit at 0.05
  // would otherwise give a target behind the lens and turn the beam round.
  if (engine().Get<lb::PhysicsWorld>().Raycast(from, ahead, hit, 30.0f, lb::LayerMask::All(),
                                               lb::QueryTriggerInteraction::Ignore))
    reach = std::max(hit.distance, 0.2f);
  // Subtracting the lens position corrects for its offset from the eye: with reach 2, the
  // direction is 1.92 ahead, 0.11 left and 0.09 up.
  beam->transform().SetPositionAndRotation(lens, lb::Quaternion::LookRotation(from + ahead * reach - lens));
}
