#pragma once
// The flashlight's charge as a bar beside its battery icon: pale while there is light to spare,
// rust below a quarter, and at 10 % and less it flickers and the player is told once that the
// battery is nearly flat (again only after a fresh battery has lifted it above 15 %).
//
// On the HUD's battery gauge; shown with it. Reads the flashlight every frame without allocating.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class Image;
}

class FlashlightScript;

class BatteryBar : public lb::Component {
  LB_COMPONENT(BatteryBar)

 public:
  static void Reflect(lb::ComponentTypeBuilder<BatteryBar>& b);

  static constexpr float kLowPercent = 10.0f;
  static constexpr float kRearmPercent = 15.0f;

  lb::Ref<lb::Image> fill;
  lb::Ref<FlashlightScript> flashlight;

  bool lowWarned() const { return warned_; }
  float shownFill() const { return shownFill_; }

  void Update() override;

 private:
  bool warned_ = false;
  float shownFill_ = 1.0f;
};
