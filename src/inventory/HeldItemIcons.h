#pragma once
// The held lights' gauge icons, drawn in code as small RGBA sprites and registered by resource
// path so the HUD finds them like any sprite: a battery with a fill of `percent` (red and empty at
// 0) and an oil flask filled to `percent`. Drawn in light greys so the gauge's tint colours them.
#include <string>

#include "platform/widgets/Sprite.h"

namespace held_icons {

constexpr int kBatteryWidth = 48, kBatteryHeight = 24;
constexpr int kOilWidth = 32, kOilHeight = 32;

lb::SpritePtr DrawBattery(const std::string& name, int percent);
lb::SpritePtr DrawOilFlask(const std::string& name, int percent);

// The registered sprite at `path`, drawn and registered on first use by `draw`.
lb::SpritePtr Registered(const std::string& path, lb::SpritePtr (*draw)(const std::string&, int), int percent);

}  // namespace held_icons
