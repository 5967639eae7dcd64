/*
 * Picks the starting quality level from the GL renderer's name: a known software rasteriser gets
 * Low, anything else High.
 */
#include "frontend/FirstPreset.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "platform/render/QualitySettings.h"

namespace lb::frontend {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, and a plain char can be negative.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool IsSoftwareRenderer(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 6> kSoftware = {"llvmpipe", "softpipe", "swiftshader",
                                                         "swrast",   "software", "lavapipe"};
  const std::string name = Lower(glRenderer);
  // A substring match, so details around the name do no harm: "Mesa LLVMpipe" is lowered and still
  // contains "llvmpipe".
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

std::string_view FirstPresetName(std::string_view glRenderer) {
  return IsSoftwareRenderer(glRenderer) ? "Low" : "High";
}

int SelectFirstPreset(QualitySettings& quality, std::string_view glRenderer) {
  const std::vector<std::string> names = quality.names();
  const auto it = std::find(names.begin(), names.end(), FirstPresetName(glRenderer));
  // A level is a position in names: with Low, Medium, High, the name High gives 2. If the preset
  // is not listed, the current level stays and is returned.
  if (it != names.end()) quality.SetQualityLevel(static_cast<int>(it - names.begin()));
  return quality.GetQualityLevel();
}

}  // namespace lb::frontend
