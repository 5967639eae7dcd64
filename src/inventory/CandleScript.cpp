/*
 * Carries a held candle from draw to put-away through messages, per-frame polling and coroutines.
 * Select or LoaderSetItemEnabled shows and lights it, and with candleReduction set Burning lowers
 * the wax until it is below minScale. Putting it away normally takes two steps: a clip is played
 * and IsPressed raised, then Update hides the model when the clip has ended. BlowOut_Event handles
 * the sound, the flame and the inventory, while Flicker varies the light from the values Awake
 * stored. The wax's y scale is the measure of what is left, read by both Burning and
 * BlowOut_Event.
 */
#include "inventory/CandleScript.h"

#include "interfaces/InventoryFace.h"
#include "interfaces/InventoryMessages.h"
#include "interfaces/ItemSwitcherFace.h"
#include "inventory/HeldItemMessages.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "scripts/ScriptManager.h"

void CandleScript::Reflect(lb::ComponentTypeBuilder<CandleScript>& b) {
  b.Field("CandleGO", &CandleScript::CandleGO);
  b.Field("Candle", &CandleScript::Candle);
  b.Field("CandleFlame", &CandleScript::CandleFlame);
  b.Field("CandleLight", &CandleScript::CandleLight);
  b.Field("FlamePosition", &CandleScript::FlamePosition);
  b.Field("BlowOut", &CandleScript::BlowOut);
  b.Field("InventoryID", &CandleScript::InventoryID);
  b.Field("blowOutKeepCandle", &CandleScript::blowOutKeepCandle);
  b.Field("scaleKeepCandle", &CandleScript::scaleKeepCandle);
  b.Field("candleReduction", &CandleScript::candleReduction);
  b.Field("reductionRate", &CandleScript::reductionRate);
  b.Field("minScale", &CandleScript::minScale);
  b.Field("isSelected", &CandleScript::isSelected);
  b.SaveField("candleScale", &CandleScript::candleScale);
  b.Message(held_save::OnSave, &CandleScript::OnSave);
  b.Message(held_save::OnLoad, &CandleScript::OnLoad);
  b.Message(held_msg::Select, &CandleScript::Select);
  b.Message(held_msg::Deselect, &CandleScript::Deselect);
  b.Message(held_msg::Disable, &CandleScript::Disable);
  b.Message(held_msg::LoaderSetItemEnabled, &CandleScript::LoaderSetItemEnabled);
  b.Message(held_msg::WallHit, &CandleScript::WallHit);
  b.Message(held_event::BlowOut_Event, &CandleScript::BlowOut_Event);
}

void CandleScript::Awake() {
  if (!CandleGO) CandleGO = held_item::Model(gameObject());
  if (CandleGO) anim_ = CandleGO->GetComponent<lb::Animation>();
  if (CandleLight) {
    light_ = CandleLight->GetComponent<lb::Light>();
    if (light_) {
      // Base values for Flicker, which scales from these and not from the light's current state;
      // otherwise each frame's factor would multiply onto the last.
      lightColor_ = light_->color;
      lightIntensity_ = light_->intensity;
    }
  }
  scripts_ = held_item::FindScriptManager(gameObject());
}

void CandleScript::Start() {
  if (InventoryID < 0) InventoryID = held_item::ItemIdByTitle(held_item::Inventory(scripts_.get()), kItemTitle);
  if (isSelected) Select();
}

float CandleScript::scale() const { return Candle ? Candle->transform().localScale().y : 0.0f; }

void CandleScript::SetScale(float y) {
  if (!Candle) return;
  lb::Vector3 s = Candle->transform().localScale();
  // Only y changes, so the candle gets shorter without getting thinner.
  s.y = y;
  Candle->transform().SetLocalScale(s);
}

void CandleScript::SetFlame(bool on) {
  if (CandleFlame) CandleFlame->SetActive(on);
  if (CandleLight) CandleLight->SetActive(on);
}

void CandleScript::Select() {
  isSelected = true;
  if (CandleGO) CandleGO->SetActive(true);
  held_item::PlayClip(anim_.get(), DrawAnimation);
  SetFlame(true);
  if (ItemSwitcherFace* switcher = held_item::Switcher(scripts_.get()))
    switcher->currentLightObject = switcher->GetIDByObject(&gameObject());
  if (candleReduction) StartCoroutine(Burning());
}

void CandleScript::Deselect() {
  // With the model already hidden there is nothing to put out, and the switcher's current light,
  // which may by then be another item, is left alone.
  if (!modelActive()) return;
  if (ItemSwitcherFace* switcher = held_item::Switcher(scripts_.get())) switcher->currentLightObject = -1;
  StopAllCoroutines();
  StartCoroutine(BlowingOut());
  IsPressed = true;
}

// Puts the candle away with the hide clip in place of the blow-out clip; it does not itself touch
// the flame or the inventory.
void CandleScript::DeselectHide() {
  if (!modelActive()) return;
  if (ItemSwitcherFace* switcher = held_item::Switcher(scripts_.get())) switcher->currentLightObject = -1;
  StopAllCoroutines();
  held_item::PlayClip(anim_.get(), HideAnimation);
  IsPressed = true;
}

void CandleScript::Disable() {
  // Away at once (dropped, death, completion): no blow-out, nothing returned.
  StopAllCoroutines();
  SetFlame(false);
  if (CandleGO) CandleGO->SetActive(false);
  // A put-away still pending could let Update hide the candle when it is next drawn.
  IsPressed = false;
}

// Shows the candle as already in hand, with the idle clip instead of the draw clip, and leaves the
// switcher's current light as it is.
void CandleScript::LoaderSetItemEnabled() {
  isSelected = true;
  if (CandleGO) CandleGO->SetActive(true);
  held_item::PlayClip(anim_.get(), IdleAnimation);
  SetFlame(true);
  if (candleReduction) StartCoroutine(Burning());
}

void CandleScript::BlowOut_Event() {
  if (const lb::Camera* camera = lb::Camera::main(engine()))
    if (lb::AudioClipPtr clip = held_item::Clip(engine(), BlowOut))
      lb::AudioSource::PlayClipAtPoint(engine(), clip, camera->transform().position(), kBlowOutVolume);
  SetFlame(false);
  InventoryFace* inventory = held_item::Inventory(scripts_.get());
  if (blowOutKeepCandle && scale() > scaleKeepCandle && inventory && InventoryID >= 0 &&
      inventory->CheckInventorySpace())
    inventory->AddItem(InventoryID, 1);
}

void CandleScript::FlameBurnOut() { SetFlame(false); }

lb::Routine CandleScript::Burning() {
  while (scale() >= minScale) {
    // The step scales with frame time, so the burn speed hardly depends on the frame rate: at
    // height 0.5 and rate 0.02, a 0.05 s frame removes 0.0005.
    SetScale(scale() * (1.0f - time().deltaTime() * reductionRate));
    co_await lb::NextFrame{};
  }
  SetFlame(false);
  // The stub stays in view without its flame for this pause; IsPressed is raised last so that
  // Update does not hide the model before the hide clip has played.
  co_await lb::WaitForSeconds{kBurnOutPause};
  held_item::PlayClip(anim_.get(), HideAnimation);
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  IsPressed = true;
}

lb::Routine CandleScript::BlowingOut() {
  held_item::PlayClip(anim_.get(), BlowOutAnimation);
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  IsPressed = true;
}

void CandleScript::Flicker() {
  if (!light_ || !CandleLight || !CandleLight->activeSelf()) return;
  // A factor of k = 0.8 gives 0.8 of the base intensity and a flame height of 0.8 + 0.28 = 1.08.
  const float k = flicker_.Factor(time().time, flickerDepth);
  light_->intensity = lightIntensity_ * k;
  light_->color = lb::Color(lightColor_.r, lightColor_.g * (0.94f + 0.06f * k), lightColor_.b * k, lightColor_.a);
  if (CandleFlame) {
    // The flame stretches and shrinks with the gusts.
    CandleFlame->transform().SetLocalScale({1.0f, 0.8f + 0.35f * k, 1.0f});
  }
}

void CandleScript::Update() {
  // The key is read again each frame, so a changed binding takes effect at once; None keeps the
  // last key known.
  if (lb::KeyCode key = held_item::BindingKey(scripts_.get(), kBinding); key != lb::KeyCode::None) BlowOutKey = key;
  if (CandleFlame && FlamePosition) CandleFlame->transform().SetPosition(FlamePosition->transform().position());
  // Only a candle in hand is blown out: a put-away one keeps isSelected but has nothing to blow.
  if (held_item::KeyDown(engine(), BlowOutKey) && !IsPressed && isSelected && modelActive() &&
      !held_item::AnimationPlaying(anim_.get())) {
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
