/*
 * Builds the icon set once in the constructor and then serves it by charge step or by name.
 */
#include "inventory/BatterySpritesClass.h"

#include "inventory/HeldItemIcons.h"

BatterySpritesClass::BatterySpritesClass() {
  for (int i = 0; i < kCount; ++i)
    icons_[static_cast<size_t>(i)] =
        held_icons::Registered("Icons/Battery/" + NameOf(i * 5), held_icons::DrawBattery, i * 5);
}

std::string BatterySpritesClass::NameOf(int percentStep) {
  return percentStep <= 0 ? std::string(kEmptyName) : "Battery_" + std::to_string(percentStep);
}

// The index is the step divided by 5, so 35 gives icon 7, while 36 is refused rather than rounded.
lb::SpritePtr BatterySpritesClass::Get(int percentStep) const {
  if (percentStep < 0 || percentStep > 100 || percentStep % 5 != 0) return nullptr;
  return icons_[static_cast<size_t>(percentStep / 5)];
}

lb::SpritePtr BatterySpritesClass::Get(const std::string& name) const {
  for (int i = 0; i < kCount; ++i)
    if (NameOf(i * 5) == name) return icons_[static_cast<size_t>(i)];
  return nullptr;
}
