#pragma once
// The inventory's item icons, painted in code at load: a 64 x 64 RGBA image per icon name (key,
// flashlight, battery, lantern, oilcan, candle, bandage, pills, paper, paper_torn, revolver,
// bullets, backpack) with a dark outline and grime, registered as the sprites "Items/<name>".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/Sprite.h"

namespace item_icons {

// The pixels of `name` (rows from the top, 64 * 64 * 4 bytes); empty for an unknown name.
std::vector<std::uint8_t> Draw(std::string_view name);
std::vector<std::string> Names();
// Registers every icon with the sprite resources (once per process).
void RegisterAll();
// The sprite of icon `name`, or null for an empty or unknown name.
lb::SpritePtr Get(std::string_view name);

}  // namespace item_icons
