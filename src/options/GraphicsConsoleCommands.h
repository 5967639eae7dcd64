#pragma once
// Console commands for the picture, for screenshots, benchmarks and trying settings by hand:
//   quality NAME|INDEX   applies a preset of assets/graphics/presets.json ("Very Low", 0, ...)
//                        to the renderer, as the options screen's Apply would (without storing it)
//   torch on|off         a stand-in flashlight: a hard-shadowed spot light under the main camera
#include <string>

namespace lb {
class Engine;
class QualitySettings;
}  // namespace lb

struct GraphicPreset;

// Hands every setting of `preset` (the nine drop-downs and the shadow distance) to the renderer.
void ApplyGraphicPreset(lb::QualitySettings& quality, const GraphicPreset& preset);
void RegisterGraphicsConsoleCommands(lb::Engine& engine);
