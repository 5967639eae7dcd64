/*
 * Drives a held lantern through flags that Update acts on and coroutines that move the brightness
 * over several frames. Select starts Raising, whose end sets isSelected and so lets Burn consume
 * oil; Deselect starts Lowering, which clears that flag after the hide clip, and Update then
 * switches model and light off. Burn lowers a target brightness in steps and starts Dimming
 * towards it, while Reloading restores both oil and target. The light's intensity is the state
 * these routines share.
 */
#include "inventory/LanternItem.h"

#include <algorithm>
#include <cmath>

#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/InventoryMessages.h"
#include "inventory/HeldItemIcons.h"
#include "inventory/HeldItemMessages.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "scripts/ScriptManager.h"
#include "uikit/UIFader.h"

void LanternItem::Reflect(lb::ComponentTypeBuilder<LanternItem>& b) {
  b.Field("LanternGO", &LanternItem::LanternGO);
  b.Field("LanternLight", &LanternItem::LanternLight);
  b.Field("ShowSound", &LanternItem::ShowSound);
  b.Field("HideSound", &LanternItem::HideSound);
  b.Field("ReloadOilSound", &LanternItem::ReloadOilSound);
  b.Field("spritePrefix", &LanternItem::spritePrefix);
  b.Field("oilLifeInSec", &LanternItem::oilLifeInSec);
  b.Field("lightReductionRate", &LanternItem::lightReductionRate);
  b.Field("canReloadPercent", &LanternItem::canReloadPercent);
  b.Field("hideIntensitySpeed", &LanternItem::hideIntensitySpeed);
  b.Field("oilReloadSpeed", &LanternItem::oilReloadSpeed);
  b.Field("timeWaitToReload", &LanternItem::timeWaitToReload);
  b.Field("lanternInventoryID", &LanternItem::lanternInventoryID);
  // The saved names differ from the members: the oil level goes under lightPercentage, and the
  // brightness the next raise aims for under lightIntensity.
  b.SaveField("lightPercentage", &LanternItem::oilPercentage);
  b.SaveField("lightIntensity", &LanternItem::oldIntensity);
  b.SaveField("flameAlpha", &LanternItem::flameAlpha);
  b.Message(held_save::OnSave, &LanternItem::OnSave);
  b.Message(held_save::OnLoad, &LanternItem::OnLoad);
  b.Message(held_msg::Select, &LanternItem::Select);
  b.Message(held_msg::Deselect, &LanternItem::Deselect);
  b.Message(held_msg::Disable, &LanternItem::Disable);
  b.Message(held_msg::LoaderSetItemEnabled, &LanternItem::LoaderSetItemEnabled);
  b.Message(held_msg::Reload, &LanternItem::Reload);
  b.Message(held_msg::WallHit, &LanternItem::WallHit);
}

void LanternItem::Awake() {
  if (!LanternGO) LanternGO = held_item::Model(gameObject());
  if (LanternGO) anim_ = LanternGO->GetComponent<lb::Animation>();
  if (!audioS && LanternGO) audioS = LanternGO->GetComponent<lb::AudioSource>();
  scripts_ = held_item::FindScriptManager(gameObject());
}

void LanternItem::Start() {
  if (lanternInventoryID < 0)
    lanternInventoryID = held_item::ItemIdByTitle(held_item::Inventory(scripts_.get()), kItemTitle);
  if (ItemSwitcherInterface* switcher = held_item::Switcher(scripts_.get()))
    switcherID = switcher->GetIDByObject(&gameObject());
  if (GameManagerInterface* manager = GameManagerInterface::instance) {
    oilUI_ = manager->OilRemaining.get();
    if (oilUI_) {
      oilImage_ = oilUI_->GetComponent<lb::Image>();
      if (auto* rect = oilUI_->GetComponent<lb::RectTransform>())
        rect->sizeDelta = {static_cast<float>(held_icons::kOilWidth), static_cast<float>(held_icons::kOilHeight)};
    }
  }
  for (size_t i = 0; i < oilIcons_.size(); ++i) {
    const int percent = static_cast<int>(i) * 5;
    oilIcons_[i] =
        held_icons::Registered(kIconPath + spritePrefix + std::to_string(percent), held_icons::DrawOilFlask, percent);
  }
  if (oilImage_) {
    oilImage_->imageType = lb::ImageType::Simple;
    UIFader::SetColor(oilImage_->color);
  }
  held_item::SetClipSpeed(anim_.get(), DrawAnim, DrawSpeed);
  held_item::SetClipSpeed(anim_.get(), HideAnim, HideSpeed);
  held_item::SetClipSpeed(anim_.get(), ReloadAnim, ReloadSpeed);
  // A reload refills to this level, the oil held at start-up, which need not be 100.
  defaultOilPercentagle = oilPercentage;
  if (LanternLight) {
    // The light's authored brightness must be read before SetIntensity(0) below darkens it. It
    // becomes the reload's ceiling, the first raise's goal and the level the dimming steps count
    // down from.
    fullIntnesity = oldIntensity = reduceIntensity = LanternLight->intensity;
    lightColor_ = LanternLight->color;
    lb::Transform& light = LanternLight->transform();
    if (light.childCount() > 0)
      if (auto* renderer = light.GetChild(0)->gameObject().GetComponent<lb::MeshRenderer>())
        flame_ = renderer->material();
  }
  FlameTint = flame_ && flame_->HasProperty("_TintColor") ? flame_->GetColor("_TintColor") : lb::Color::white();
  FlameTint.a = 0.0f;
  SetIntensity(0.0f);
  currentSprite = spritePrefix + std::to_string(static_cast<int>(oilPercentage));
  // The oil level at which Burn takes its next step: 100 points with a rate of 5 give 95.
  reductionFactor = oilPercentage - lightReductionRate;
}

float LanternItem::intensity() const { return LanternLight ? LanternLight->intensity : 0.0f; }

void LanternItem::SetIntensity(float value) {
  if (LanternLight) LanternLight->intensity = value;
}

int LanternItem::SpritePercent() const {
  // The min keeps substr from throwing when the name is shorter than the prefix. Text that is no
  // number counts as 0, and the clamp keeps percent / 5 inside the 21 prepared icons.
  const std::string digits = currentSprite.substr(std::min(currentSprite.size(), spritePrefix.size()));
  float value = 0.0f;
  return lb::Console::ParseNumber(digits, value) ? std::clamp(static_cast<int>(value), 0, 100) : 0;
}

// Adds the rate back because Burn has already moved the threshold on: at 95 points of oil it goes
// from 95 to 90, and 90 + 5 names the icon Oil_95.
std::string LanternItem::SpriteName() const {
  return spritePrefix + std::to_string(static_cast<int>(std::lround(reductionFactor + lightReductionRate)));
}

void LanternItem::Select() {
  // isSelecting keeps Update from hiding the model while isSelected is still false during the
  // raise.
  showSprite = isSelecting = true;
  if (LanternGO) LanternGO->SetActive(true);
  if (LanternLight) LanternLight->gameObject().SetActive(true);
  held_item::PlayClip(anim_.get(), DrawAnim);
  held_item::PlayOnce(audioS.get(), held_item::Clip(engine(), ShowSound), ShowVolume);
  if (oilUI_) oilUI_->SetActive(true);
  StartCoroutine(UIFader::FadeIn(time(), kIconFadeSpeed));
  StartCoroutine(Raising());
}

void LanternItem::Deselect() {
  // A lowering that cuts a raise short keeps the brightness that raise was heading for; otherwise
  // the lantern would come back only as bright as it had got.
  const bool raising = isSelecting && !isSelected;
  isSelecting = false;
  // Keeps the current, perhaps dimmed, brightness as the next raise's goal, so it must run before
  // Lowering starts to reduce it.
  if (!raising) oldIntensity = intensity();
  held_item::PlayOnce(audioS.get(), held_item::Clip(engine(), HideSound), HideVolume);
  if (!modelActive()) return;
  StartCoroutine(UIFader::FadeOut(time(), kIconFadeSpeed));
  StartCoroutine(Lowering());
}

// Drops the lantern without clip or fade: with both flags down, Update turns the model and light
// objects off. oldIntensity is left alone, so a later raise still has its goal.
void LanternItem::Disable() {
  SetIntensity(0.0f);
  isSelecting = showSprite = isSelected = false;
}

void LanternItem::LoaderSetItemEnabled() {
  if (LanternGO) LanternGO->SetActive(true);
  held_item::PlayClip(anim_.get(), IdleAnim);
  // Set directly because no Raising runs here; this flag alone keeps Update from hiding the model.
  isSelected = true;
}

void LanternItem::Reload() {
  // With the default limit of 90, oil at 90 is refused and 89.9 accepted. isReloading goes up
  // before the coroutine starts, so a repeated message cannot begin a second refill.
  if (!modelActive() || oilPercentage >= canReloadPercent || isReloading) return;
  isReloading = true;
  StartCoroutine(Reloading());
}

void LanternItem::OnLoad() {
  FlameTint.a = flameAlpha;
  // The threshold is not saved but rebuilt from the oil: 62 points with a rate of 5 put the next
  // step at 57.
  reductionFactor = oilPercentage - lightReductionRate;
  emptied_ = false;
}

// At 0.15 per second a drop of 0.05 takes about a third of a second. The loop ends just past the
// target, so the last line snaps to it, rounded to hundredths.
lb::Routine LanternItem::Dimming() {
  while (intensity() >= reduceIntensity) {
    const float step = time().deltaTime() * kDimSpeed;
    SetIntensity(intensity() - step);
    FlameTint.a -= step;
    co_await lb::NextFrame{};
  }
  SetIntensity(std::round(reduceIntensity * 100.0f) / 100.0f);
}

// At the default speed a climb from 0 to 1 takes two thirds of a second. isSelected waits for the
// end of it, so no oil burns on the way up.
lb::Routine LanternItem::Raising() {
  while (intensity() <= oldIntensity) {
    const float step = time().deltaTime() * hideIntensitySpeed;
    SetIntensity(intensity() + step);
    FlameTint.a += step;
    co_await lb::NextFrame{};
  }
  SetIntensity(oldIntensity);
  FlameTint.a = oldIntensity;
  isSelected = true;
}

lb::Routine LanternItem::Lowering() {
  held_item::PlayClip(anim_.get(), HideAnim);
  while (intensity() >= 0.01f) {
    const float step = time().deltaTime() * hideIntensitySpeed;
    SetIntensity(intensity() - step);
    FlameTint.a -= step;
    co_await lb::NextFrame{};
  }
  SetIntensity(0.0f);
  // isSelected stays true until the hide clip ends; cleared sooner, it would let Update switch the
  // model off in mid-motion.
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  showSprite = isSelected = false;
}

lb::Routine LanternItem::Reloading() {
  held_item::PlayClip(anim_.get(), ReloadAnim);
  co_await lb::WaitForSeconds{timeWaitToReload};
  held_item::PlayOnce(audioS.get(), held_item::Clip(engine(), ReloadOilSound), ReloadVolume);
  while (intensity() <= fullIntnesity) {
    SetIntensity(intensity() + time().deltaTime() * oilReloadSpeed);
    co_await lb::NextFrame{};
  }
  // The oil is credited only once the light has climbed to full. The threshold must be reset
  // before SpriteName, which derives the icon from it: 95 + 5 gives Oil_100.
  oilPercentage = defaultOilPercentagle;
  reductionFactor = oilPercentage - lightReductionRate;
  SetIntensity(fullIntnesity);
  reduceIntensity = fullIntnesity;
  FlameTint.a = fullIntnesity;
  currentSprite = SpriteName();
  emptied_ = false;
  isReloading = false;
}

void LanternItem::HandleUseKey() {
  ItemSwitcherInterface* switcher = held_item::Switcher(scripts_.get());
  const InventoryInterface* inventory = held_item::Inventory(scripts_.get());
  // The key acts only while the lantern is carried and is the switcher's current light.
  const bool inCharge = inventory && lanternInventoryID >= 0 && inventory->CheckItemIDInventory(lanternInventoryID) &&
                        switcher && switcher->currentLightObject == switcherID;
  if (!inCharge) {
    isPressed = false;
    return;
  }
  held_item::ToggleWithKey(engine(), *switcher, anim_.get(), UseItemKey, isSelected, switcherID, isPressed,
                           [this] { Deselect(); });
}

// With a life of 300 seconds the oil falls a third of a point per second, so a 5-point step comes
// every 15 seconds. A life of 0 or less stops consumption.
void LanternItem::Burn(float dt) {
  if (oilPercentage > 0.0f && oilLifeInSec > 0.0f) oilPercentage -= dt * 100.0f / oilLifeInSec;
  // The step for the empty flask is taken once: with the oil and the step level both held at 0
  // the comparison below would otherwise stay true and keep dimming.
  if (reductionFactor >= oilPercentage && !emptied_) {
    if (oilPercentage <= 0.0f) emptied_ = true;
    reduceIntensity -= lightReductionRate / 100.0f;
    reductionFactor -= lightReductionRate;
    StartCoroutine(Dimming());
    currentSprite = SpriteName();
  }
  if (oilImage_) {
    if (currentSprite != shownSprite_) {  // a new name only once per step
      shownSprite_ = currentSprite;
      const int percent = SpritePercent();
      // A rate that is no multiple of 5 reaches levels outside the prepared icons, such as 97 with
      // a rate of 3.
      oilSprite_ = percent % 5 == 0
                       ? oilIcons_[static_cast<size_t>(percent / 5)]
                       : held_icons::Registered(kIconPath + currentSprite, held_icons::DrawOilFlask, percent);
    }
    oilImage_->sprite = oilSprite_;
  }
}

void LanternItem::ApplyFlame() {
  if (flame_) flame_->SetColor("_TintColor", FlameTint);
  if (LanternLight && LanternLight->gameObject().activeInHierarchy()) {
    // Scales the stored base colour, since scaling the current one would compound from frame to
    // frame.
    const float k = flicker_.Factor(time().time, flickerDepth);
    LanternLight->color = lb::Color(lightColor_.r * k, lightColor_.g * k, lightColor_.b * k, lightColor_.a);
  }
}

void LanternItem::Update() {
  const float dt = time().deltaTime();
  if (lb::KeyCode key = held_item::BindingKey(scripts_.get(), kBinding); key != lb::KeyCode::None) UseItemKey = key;
  HandleUseKey();
  if (isSelected) Burn(dt);
  if (!isSelected && !isSelecting) {
    if (LanternLight) LanternLight->gameObject().SetActive(false);
    if (LanternGO) LanternGO->SetActive(false);
  }
  if (showSprite && oilImage_) oilImage_->color = UIFader::fadeColor;
  // Runs after Burn, which can leave the oil just under 0 and, on the empty step, the threshold at
  // -5. SpriteName has by then used -5 + 5 to name Oil_0.
  oilPercentage = lb::Mathf::Clamp(oilPercentage, 0.0f, 100.0f);
  reductionFactor = lb::Mathf::Clamp(reductionFactor, 0.0f, 100.0f);
  ApplyFlame();
}
