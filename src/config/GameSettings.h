#pragma once
// The player's "Game" settings as the rest of the game reads them: one place that knows the config
// keys, their ranges and defaults, and the one mapping from the look-sensitivity slider to the
// look's scale. Reads go through the process-wide config store, so they see what the options
// screen wrote the moment it was written; a missing, non-numeric or out-of-range value gives the
// default (clamped into range), never an error at the reader.
//
// Two switches are also console variables, so hot paths read a plain bool: `reduced_scares` (no
// jump-scare flashes or screen shakes) and `qte_hold` (the stab's escape is held, not mashed).
// ApplyToCvars copies the stored values into them; the options screen calls it when it loads and
// on Apply.
#include <string_view>

#include "platform/core/CVar.h"

LB_CVAR(reduced_scares, bool, false, "no jump-scare flashes or screen shakes (the player's setting)");
LB_CVAR(qte_hold, bool, false, "the stab's escape is held instead of mashed (the player's setting)");

namespace GameSettings {

inline constexpr std::string_view kSection = "Game";
inline constexpr std::string_view kVolume = "Volume";            // master volume 0..1
inline constexpr std::string_view kSensitivity = "Sensitivity";  // slider 0..1
inline constexpr std::string_view kMusicVolume = "MusicVolume";  // 0..1, on top of the master
inline constexpr std::string_view kEffectsVolume = "EffectsVolume";
inline constexpr std::string_view kVoiceVolume = "VoiceVolume";
inline constexpr std::string_view kSubtitleSize = "SubtitleSize";              // 0 small, 1 medium, 2 large
inline constexpr std::string_view kSubtitleBackground = "SubtitleBackground";  // bool
inline constexpr std::string_view kHoldToEscape = "HoldToEscape";              // bool
inline constexpr std::string_view kReducedScares = "ReducedScares";            // bool
inline constexpr std::string_view kHrtf = "Hrtf";                              // bool

inline constexpr float kDefaultSensitivitySlider = 0.5f;
// The look's scale at the middle of the slider (the look's authored default), and the factor
// between the middle and either end: the slider spans 15/4 .. 15*4, evenly in ratio, so each
// step of the slider feels the same wherever it is.
inline constexpr float kMiddleLookScale = 15.0f;
inline constexpr float kLookScaleSpan = 4.0f;

// Look scale (MouseLook's sensitivityX/Y) for a slider value; the slider is clamped to 0..1 and a
// value that is not finite reads as the middle.
float LookScaleFromSlider(float slider);
// The inverse, for showing a scale on the slider; clamped to 0..1.
float SliderFromLookScale(float scale);

// Stored slider value (0..1), or the default when none is stored.
float SensitivitySlider();
// LookScaleFromSlider(SensitivitySlider()).
float LookScale();
float MasterVolume();   // 0..1, default 1
float MusicVolume();    // 0..1, default 1
float EffectsVolume();  // 0..1, default 1
float VoiceVolume();    // 0..1, default 1
// Subtitle size step 0..2 (default 1), and its font size in canvas units.
int SubtitleSize();
int SubtitleFontSize(int step);
bool SubtitleBackground();  // default true
bool HoldToEscape();        // default false
bool ReducedScares();       // default false
bool Hrtf();                // default true: binaural sound where the output offers it

// A stored number in [minimum, maximum], or `fallback` when missing or not a finite number.
float ReadUnit(std::string_view key, float fallback, float minimum = 0.0f, float maximum = 1.0f);
bool ReadBool(std::string_view key, bool fallback);

// Copies the stored switches into the console variables above.
void ApplyToCvars();

}  // namespace GameSettings
