#pragma once
// The game's generated art: RGBA8 images made from a recipe name at start-up, so no image files
// are needed. Recipes (matched by the words they contain, case-insensitive): "tile"/"floor",
// "concrete", "wall"/"paint", "wood", "metal"/"locker", "chalk"/"board", "skin", "cloth",
// "brick", "checker", "noise", "blood", "bloodhit left|right|front|behind" (a hit's red edge on
// that side), "bloodpool" (a floor decal), "circle", "ring", "arrow", "gradient". Unknown recipes
// give plain white (so the material colour shows) and are reported once by the caller.
// Images are deterministic: the same recipe and size always give the same pixels.
#include <cstdint>
#include <string_view>
#include <vector>

namespace lb::frontend {

// Fills `rgba` with width * height * 4 bytes, rows from the top. Returns false for an unknown
// recipe (the image is then white). Sizes are clamped to 1..1024.
bool GenerateProceduralTexture(std::string_view recipe, int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace lb::frontend
