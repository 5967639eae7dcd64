#pragma once
// The flashlight's 21 battery icons: "Battery_0_red" and "Battery_5" ... "Battery_100" in steps
// of 5, drawn in code (HeldItemIcons) and registered under "Icons/Battery/<name>".
#include <array>
#include <string>

#include "platform/widgets/Sprite.h"

class BatterySpritesClass {
 public:
  static constexpr int kCount = 21;
  static constexpr const char* kEmptyName = "Battery_0_red";

  BatterySpritesClass();

  // Icon name for a step of 0, 5, ... 100 (0 is the red empty icon).
  static std::string NameOf(int percentStep);
  // The icon for step 0, 5, ... 100; null for anything else.
  lb::SpritePtr Get(int percentStep) const;
  lb::SpritePtr Get(const std::string& name) const;

 private:
  std::array<lb::SpritePtr, kCount> icons_;
};
