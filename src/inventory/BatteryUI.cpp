/*
 * Pickups raise the spare count through AddBattery, and Update spends one on a reload. Update then
 * bounds the count and derives canPickup, which the next AddBattery consults.
 */
#include "inventory/BatteryUI.h"

#include <algorithm>

#include "interfaces/GameManagerInterface.h"
#include "inventory/FlashlightScript.h"
#include "inventory/HeldItemSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

void BatteryUI::Reflect(lb::ComponentTypeBuilder<BatteryUI>& b) {
  b.Field("ReloadBatteriesSound", &BatteryUI::ReloadBatteriesSound);
  b.Field("BatteryReloadKey", &BatteryUI::BatteryReloadKey);
  b.Field("MinBatteries", &BatteryUI::MinBatteries);
  b.Field("MaxBatteries", &BatteryUI::MaxBatteries);
  b.Field("MaxBatteryText", &BatteryUI::MaxBatteryText);
  b.Field("PickupText", &BatteryUI::PickupText);
  b.SaveField("Batteries", &BatteryUI::Batteries);
}

void BatteryUI::Awake() {
  // A flashlight assigned beforehand is kept.
  if (!Flashlight) Flashlight = gameObject().GetComponent<FlashlightScript>();
}

void BatteryUI::AddBattery(int quantity) {
  GameManagerInterface* manager = GameManagerInterface::instance;
  if (!canPickup) {
    if (manager) manager->WarningMessage(MaxBatteryText);
    return;
  }
  // The sum may pass the maximum until the next Update cuts it: with 4 of 5 held, adding 3 gives
  // 7, then 5.
  Batteries += quantity;
  if (manager) manager->AddPickupMessage(PickupText);
}

void BatteryUI::Update() {
  FlashlightScript* light = Flashlight.get();
  const bool out = light && light->FlashlightGO && light->FlashlightGO->activeSelf();
  // At 90 % or more the key does nothing, so no spare is spent on a nearly full light.
  if (out && held_item::KeyDown(engine(), BatteryReloadKey) && Batteries >= 1 && Batteries <= MaxBatteries &&
      light->batteryPercentage < kReloadBelowPercent) {
    light->batteryPercentage = 100.0f;
    --Batteries;
    if (lb::AudioClipPtr clip = held_item::Clip(engine(), ReloadBatteriesSound))
      lb::AudioSource::PlayClipAtPoint(engine(), clip, transform().position(), kReloadVolume);
  }
  // Runs after the reload, so a spare just used frees its place for a pickup in the same frame.
  Batteries = std::clamp(Batteries, 0, MaxBatteries);
  if (Batteries <= MinBatteries) {
    // MinBatteries is a floor that reloads cannot lower: at 1, spending the last spare gives 0 and
    // this restores 1.
    Batteries = MinBatteries;
    canPickup = true;
  } else {
    canPickup = Batteries < MaxBatteries;
  }
}
