#pragma once
// Spare batteries for the flashlight on the same object: counts up to `MaxBatteries`, and the
// `BatteryReloadKey` swaps one in (to 100 %) while the flashlight is out and below 90 %.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"

class FlashlightScript;

class BatteryUI : public lb::Component {
  LB_COMPONENT(BatteryUI)

 public:
  static void Reflect(lb::ComponentTypeBuilder<BatteryUI>& b);

  static constexpr float kReloadBelowPercent = 90.0f;
  static constexpr float kReloadVolume = 0.75f;

  lb::Ref<FlashlightScript> Flashlight;
  std::string ReloadBatteriesSound = "BatteryReload";
  lb::KeyCode BatteryReloadKey = lb::KeyCode::B;
  int MinBatteries = 0;
  int MaxBatteries = 5;
  std::string MaxBatteryText = "You have Max Batteries";
  std::string PickupText = "Battery +1";
  int Batteries = 0;
  bool canPickup = true;

  void AddBattery(int quantity);

  void Awake() override;
  void Update() override;
};
