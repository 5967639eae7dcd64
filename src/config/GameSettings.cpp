/*
 * Turns stored config text into usable game settings. The named getters go through ReadUnit or
 * ReadBool, which look the key up again on each call, so nothing is cached here. ApplyToCvars is
 * the exception: its console variables keep the copied values until it runs again.
 */
#include "config/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigManager.h"

namespace GameSettings {
namespace cfg = Halvarn::Configuration;

float LookScaleFromSlider(float slider) {
  // Tested before the clamp because std::clamp lets NaN through.
  if (!std::isfinite(slider)) slider = kDefaultSensitivitySlider;
  slider = std::clamp(slider, 0.0f, 1.0f);
  // The exponent runs from -1 to 1: slider 0.75 gives 4^0.5 = 2, so the scale is 30.
  return kMiddleLookScale * std::pow(kLookScaleSpan, 2.0f * slider - 1.0f);
}

float SliderFromLookScale(float scale) {
  // Keeps the logarithm's argument positive; an infinite scale also gives 0, not 1.
  if (!std::isfinite(scale) || scale <= 0.0f) return 0.0f;
  const float slider = 0.5f * (std::log(scale / kMiddleLookScale) / std::log(kLookScaleSpan) + 1.0f);
  return std::clamp(slider, 0.0f, 1.0f);
}

float ReadUnit(std::string_view key, float fallback, float minimum, float maximum) {
  const auto text = cfg::ConfigManager::Deserialize(kSection, key);
  float value = 0.0f;
  if (!text || !cfg::ConvertConfigValue(*text, value) || !std::isfinite(value)) return fallback;
  // An out-of-range number goes to the nearest limit, not to the fallback.
  return std::clamp(value, minimum, maximum);
}

bool ReadBool(std::string_view key, bool fallback) {
  const auto text = cfg::ConfigManager::Deserialize(kSection, key);
  bool value = false;
  // The typed Deserialize would return false for a missing key, losing a fallback of true.
  if (!text || !cfg::ConvertConfigValue(*text, value)) return fallback;
  return value;
}

float SensitivitySlider() { return ReadUnit(kSensitivity, kDefaultSensitivitySlider); }
float LookScale() { return LookScaleFromSlider(SensitivitySlider()); }
float MasterVolume() { return ReadUnit(kVolume, 1.0f); }
float MusicVolume() { return ReadUnit(kMusicVolume, 1.0f); }
float EffectsVolume() { return ReadUnit(kEffectsVolume, 1.0f); }
float VoiceVolume() { return ReadUnit(kVoiceVolume, 1.0f); }

// Clamping comes before rounding, so the step stays within 0..2; a stored 1.5 gives 2.
int SubtitleSize() { return static_cast<int>(std::lround(ReadUnit(kSubtitleSize, 1.0f, 0.0f, 2.0f))); }

int SubtitleFontSize(int step) {
  static constexpr int kSizes[] = {20, 26, 34};
  // The clamp keeps the index inside the table: step 7 gives 34.
  return kSizes[std::clamp(step, 0, 2)];
}

bool SubtitleBackground() { return ReadBool(kSubtitleBackground, true); }
bool HoldToEscape() { return ReadBool(kHoldToEscape, false); }
bool ReducedScares() { return ReadBool(kReducedScares, false); }
bool Hrtf() { return ReadBool(kHrtf, true); }

void ApplyToCvars() {
  cvar_reduced_scares.Set(ReducedScares());
  cvar_qte_hold.Set(HoldToEscape());
}

}  // namespace GameSettings
