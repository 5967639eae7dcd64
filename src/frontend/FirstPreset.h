#pragma once
// The graphics preset a first run starts on, from the GL the window got. A software rasterizer
// (Mesa's llvmpipe and softpipe, SwiftShader, the generic "Software Rasterizer") fills every pixel
// on the CPU and the game is fill-bound on it: it starts on the lowest preset that keeps the
// game's look (Low: full-size textures and skinning, no shadow maps). A GPU starts on High.
//
// The choice is only the level in force when the options first read it: with no stored graphics
// settings, the options store the level they find (UICustomOptions::LoadFromRenderer), so it is
// kept like any setting the player chose; a stored setting wins on every later start.
#include <string_view>

namespace lb {
class QualitySettings;
}  // namespace lb

namespace lb::frontend {

// True for the names software rasterizers give as GL_RENDERER (case-insensitive).
bool IsSoftwareRenderer(std::string_view glRenderer);
// The preset's name for this GL ("Low" or "High").
std::string_view FirstPresetName(std::string_view glRenderer);
// Selects FirstPresetName's level when the settings have a level of that name; otherwise leaves
// the level as it is. Returns the level in force.
int SelectFirstPreset(QualitySettings& quality, std::string_view glRenderer);

}  // namespace lb::frontend
