/*
 * Runs a held candle through its clips, coroutines and the IsPressed flag. Select and
 * LoaderSetItemEnabled show the model, light it and may start Burning, which shortens the wax
 * frame by frame. Deselect, DeselectHide, the blow-out key and the end of Burning all set
 * IsPressed, and Update then hides the model once no clip is playing; Disable hides it directly.
 * The return to the inventory hangs on the BlowOut_Event message, not on the hiding. Awake has to
 * come first, since it finds the clip player and script manager the others use.
 */
#include "inventory/CandleItem.h"

#include "interfaces/InventoryInterface.h"
#include "interfaces/InventoryMessages.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "inventory/HeldItemMessages.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scripts/ScriptManager.h"

void CandleItem::Reflect(lb::ComponentTypeBuilder<CandleItem>& b) {
  b.Field("CandleGO", &CandleItem::CandleGO);
  b.Field("Candle", &CandleItem::Candle);
  b.Field("CandleFlame", &CandleItem::CandleFlame);
  b.Field("CandleLight", &CandleItem::CandleLight);
  b.Field("FlamePosition", &CandleItem::FlamePosition);
  b.Field("BlowOut", &CandleItem::BlowOut);
  b.Field("InventoryID", &CandleItem::InventoryID);
  b.Field("blowOutKeepCandle", &CandleItem::blowOutKeepCandle);
  b.Field("scaleKeepCandle", &CandleItem::scaleKeepCandle);
  b.Field("candleReduction", &CandleItem::candleReduction);
  b.Field("reductionRate", &CandleItem::reductionRate);
  b.Field("minScale", &CandleItem::minScale);
  b.Field("isSelected", &CandleItem::isSelected);
  // candleScale is a copy for the save: OnSave takes it from the wax and OnLoad puts it back,
  // while burning changes the wax alone.
  b.SaveField("candleScale", &CandleItem::candleScale);
  b.Message(held_save::OnSave, &CandleItem::OnSave);
  b.Message(held_save::OnLoad, &CandleItem::OnLoad);
  b.Message(held_msg::Select, &CandleItem::Select);
  b.Message(held_msg::Deselect, &CandleItem::Deselect);
  b.Message(held_msg::Disable, &CandleItem::Disable);
  b.Message(held_msg::LoaderSetItemEnabled, &CandleItem::LoaderSetItemEnabled);
  b.Message(held_msg::WallHit, &CandleItem::WallHit);
  b.Message(held_event::BlowOut_Event, &CandleItem::BlowOut_Event);
}

void CandleItem::Awake() {
  if (!CandleGO) CandleGO = held_item::Model(gameObject());
  if (CandleGO) anim_ = CandleGO->GetComponent<lb::Animation>();
  if (CandleLight) {
    light_ = CandleLight->GetComponent<lb::Light>();
    if (light_) {
      lightColor_ = light_->color;
      lightIntensity_ = light_->intensity;
    }
  }
  scripts_ = held_item::FindScriptManager(gameObject());
}

void CandleItem::Start() {
  // The ID must be known before Select below, which skips taking the candle out of the inventory
  // while it is negative.
  if (InventoryID < 0) InventoryID = held_item::ItemIdByTitle(held_item::Inventory(scripts_.get()), kItemTitle);
  if (isSelected) Select();
}

// Without a wax body this is 0, which with the default limits ends Burning at its first check and
// rules out a return to the inventory.
float CandleItem::scale() const { return Candle ? Candle->transform().localScale().y : 0.0f; }

void CandleItem::SetScale(float y) {
  if (!Candle) return;
  lb::Vector3 s = Candle->transform().localScale();
  s.y = y;
  Candle->transform().SetLocalScale(s);
}

void CandleItem::SetFlame(bool on) {
  if (CandleFlame) CandleFlame->SetActive(on);
  if (CandleLight) CandleLight->SetActive(on);
}

void CandleItem::Select() {
  isSelected = true;
  // The lit candle is the one taken from the inventory: blowing it out puts it back, burning it
  // down uses it up. Left in the inventory as well, every blow-out would add one more.
  InventoryInterface* inventory = held_item::Inventory(scripts_.get());
  if (inventory && InventoryID >= 0 && inventory->GetItemAmount(InventoryID) > 0) inventory->RemoveItem(InventoryID);
  if (CandleGO) CandleGO->SetActive(true);
  held_item::PlayClip(anim_.get(), DrawAnimation);
  SetFlame(true);
  // The flashlight shares this key binding but answers it only while its own ID is the current
  // light, so this takes the key away from it.
  if (ItemSwitcherInterface* switcher = held_item::Switcher(scripts_.get()))
    switcher->currentLightObject = switcher->GetIDByObject(&gameObject());
  if (candleReduction) StartCoroutine(Burning());
}

void CandleItem::Deselect() {
  if (!modelActive()) return;
  if (ItemSwitcherInterface* switcher = held_item::Switcher(scripts_.get())) switcher->currentLightObject = -1;
  // Burning is stopped first, or its own hide clip could later cut into the blow-out; stopping
  // after the next line would end BlowingOut too.
  StopAllCoroutines();
  StartCoroutine(BlowingOut());
  IsPressed = true;
}

void CandleItem::DeselectHide() {
  if (!modelActive()) return;
  if (ItemSwitcherInterface* switcher = held_item::Switcher(scripts_.get())) switcher->currentLightObject = -1;
  StopAllCoroutines();
  held_item::PlayClip(anim_.get(), HideAnimation);
  IsPressed = true;
}

void CandleItem::Disable() {
  // Away at once (dropped, death, completion): no blow-out, nothing returned.
  StopAllCoroutines();
  SetFlame(false);
  if (CandleGO) CandleGO->SetActive(false);
  IsPressed = false;
}

void CandleItem::LoaderSetItemEnabled() {
  isSelected = true;
  if (CandleGO) CandleGO->SetActive(true);
  held_item::PlayClip(anim_.get(), IdleAnimation);
  SetFlame(true);
  if (candleReduction) StartCoroutine(Burning());
}

void CandleItem::BlowOut_Event() {
  if (const lb::Camera* camera = lb::Camera::main(engine()))
    if (lb::AudioClipPtr clip = held_item::Clip(engine(), BlowOut))
      lb::AudioSource::PlayClipAtPoint(engine(), clip, camera->transform().position(), kBlowOutVolume);
  SetFlame(false);
  InventoryInterface* inventory = held_item::Inventory(scripts_.get());
  // The height test is strict: with the default 0.4 a candle at 0.41 goes back and one at exactly
  // 0.4 does not.
  if (blowOutKeepCandle && scale() > scaleKeepCandle && inventory && InventoryID >= 0 &&
      inventory->CheckInventorySpace())
    inventory->AddItem(InventoryID, 1);
}

void CandleItem::FlameBurnOut() { SetFlame(false); }

// Each frame removes a share of the current height, so the wax sinks ever more slowly. At rate
// 0.01 a frame of 0.02 s takes 1.0 to 0.9998, and reaching 0.25 from 1.0 takes ln(4) / 0.01, about
// 139 seconds.
lb::Routine CandleItem::Burning() {
  while (scale() >= minScale) {
    SetScale(scale() * (1.0f - time().deltaTime() * reductionRate));
    co_await lb::NextFrame{};
  }
  SetFlame(false);
  co_await lb::WaitForSeconds{kBurnOutPause};
  held_item::PlayClip(anim_.get(), HideAnimation);
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  IsPressed = true;
}

lb::Routine CandleItem::BlowingOut() {
  held_item::PlayClip(anim_.get(), BlowOutAnimation);
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  IsPressed = true;
}

void CandleItem::Flicker() {
  if (!light_ || !CandleLight || !CandleLight->activeSelf()) return;
  const float k = flicker_.Factor(time().time, flickerDepth);
  light_->intensity = lightIntensity_ * k;
  // Green falls far less than blue, so a dimmer flame turns warmer: at k = 0.5 green keeps 0.97 of
  // its base and blue 0.5.
  light_->color = lb::Color(lightColor_.r, lightColor_.g * (0.94f + 0.06f * k), lightColor_.b * k, lightColor_.a);
  if (CandleFlame) {
    // The flame stretches and shrinks with the gusts.
    CandleFlame->transform().SetLocalScale({1.0f, 0.8f + 0.35f * k, 1.0f});
  }
}

void CandleItem::Update() {
  if (lb::KeyCode key = held_item::BindingKey(scripts_.get(), kBinding); key != lb::KeyCode::None) BlowOutKey = key;
  if (CandleFlame && FlamePosition) CandleFlame->transform().SetPosition(FlamePosition->transform().position());
  // Only a candle in hand is blown out: a put-away one keeps isSelected but has nothing to blow.
  if (held_item::KeyDown(engine(), BlowOutKey) && !IsPressed && isSelected && modelActive() &&
      !held_item::AnimationPlaying(anim_.get())) {
    // The clip starts before IsPressed is set because the check below runs in the same frame and
    // would hide a model with no clip playing.
    held_item::PlayClip(anim_.get(), BlowOutAnimation);
    StopAllCoroutines();
    IsPressed = true;
  }
  if (IsPressed && !held_item::AnimationPlaying(anim_.get())) {
    if (CandleGO) CandleGO->SetActive(false);
    IsPressed = false;
  }
  Flicker();
}
