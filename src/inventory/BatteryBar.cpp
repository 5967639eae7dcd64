/*
 * Each frame turns the flashlight's charge into the bar's fill and colour, then decides whether
 * the low-battery hint is due.
 */
#include "inventory/BatteryBar.h"

#include <cmath>

#include "interfaces/GameManagerInterface.h"
#include "inventory/FlashlightScript.h"
#include "localization/LanguageManager.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Image.h"

void BatteryBar::Reflect(lb::ComponentTypeBuilder<BatteryBar>& b) { (void)b; }

void BatteryBar::Update() {
  if (!flashlight) flashlight = engine().FindObjectOfType<FlashlightScript>(true);
  const FlashlightScript* light = flashlight.get();
  if (!light || !fill) return;
  const float charge = light->batteryPercentage;
  shownFill_ = charge / 100.0f;
  fill->SetFillAmount(shownFill_);
  // The gap between the two limits keeps the hint from repeating: 9 % warns, 12 % changes nothing,
  // 16 % arms it again.
  const bool low = charge <= kLowPercent;
  lb::Color c = charge < 25.0f ? lb::Color(0.78f, 0.32f, 0.16f, 1.0f) : lb::Color(0.86f, 0.84f, 0.74f, 1.0f);
  // Low: the bar gutters like a dying bulb (unscaled time: it flickers in the pause menu's shade too).
  if (low) c.a = 0.35f + 0.65f * (0.5f + 0.5f * std::sin(static_cast<float>(time().unscaledTime) * 19.0f));
  fill->color = c;
  // A charge that runs low while the flashlight is not selected leaves the hint pending until it
  // is.
  if (low && !warned_ && light->isSelected) {
    warned_ = true;
    if (GameManagerInterface* gm = GameManagerInterface::instance)
      gm->ShowHint(LanguageManager::Text("hud.battery_low", "The flashlight's battery is nearly flat"));
  } else if (charge > kRearmPercent) {
    warned_ = false;
  }
}
