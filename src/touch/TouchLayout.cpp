/*
 * Holds the fixed table of button specs and converts a layout between config text, stored
 * fractions and pixel sizes. Stored centres are right-handed throughout: Mirror flips them on the
 * way out in Centre and on the way back in MoveTo. Load begins with the defaults, overlays the
 * keys it can read and finishes with Sanitize, while Save writes the stored values under the same
 * key names.
 */
#include "touch/TouchLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bindings/BindingNames.h"
#include "config/ConfigManager.h"
#include "platform/core/Log.h"

namespace {

using Halvarn::Configuration::ConfigManager;

constexpr std::string_view kSection = "Touch";

// Right-handed homes: the stick's zone is the left 45% of the screen, the look area the rest; the
// action buttons sit in a thumb's arc at the bottom right, the lean buttons at the side edges.
const std::array<TouchButtonSpec, kTouchButtonCount> kSpecs{{
    {"Use", input_button::Use, binding::Use, 13.0f, {0.88f, 0.36f}},
    {"Pickup", "", binding::Pickup, 11.0f, {0.76f, 0.22f}},
    {"Throw", "", binding::Throw, 11.0f, {0.74f, 0.42f}},
    {"Read", "", binding::Read, 11.0f, {0.78f, 0.58f}},
    {"Fire", "", binding::Fire, 13.0f, {0.90f, 0.60f}},
    {"Reload", "", binding::Reload, 10.0f, {0.66f, 0.20f}},
    {"Flashlight", "", binding::Flashlight, 10.0f, {0.78f, 0.915f}},
    {"Inventory", "", binding::Inventory, 10.0f, {0.875f, 0.915f}},
    {"Crouch", input_button::Crouch, "", 11.0f, {0.95f, 0.14f}},
    {"Sprint", input_button::Sprint, "", 10.0f, {0.86f, 0.10f}},
    {"LeanLeft", "", binding::LeanLeft, 9.0f, {0.035f, 0.62f}},
    {"LeanRight", "", binding::LeanRight, 9.0f, {0.965f, 0.62f}},
    {"Pause", input_button::Pause, "", 9.0f, {0.965f, 0.93f}},
    {"QuickLeft", input_button::QuickLeft, "", 22.0f, {0.30f, 0.45f}},
    {"QuickRight", input_button::QuickRight, "", 22.0f, {0.70f, 0.45f}},
}};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Four decimals keep a position within 0.00005, far below a pixel on a 1280-pixel screen, but a
// reloaded layout need not compare equal to the one saved.
std::string FloatText(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}

// `out` is written only on success, so the caller's default survives a bad value.
bool ParsePair(const std::string& text, lb::Vector2& out) {
  float x = 0.0f, y = 0.0f;
  char tail = 0;
  // The extra %c catches trailing text: "0.88 0.36" converts two items and passes, "0.88 0.36 x"
  // converts three and "0.88" one, and both fail.
  if (std::sscanf(text.c_str(), "%f %f %c", &x, &y, &tail) != 2) return false;
  if (!(x >= 0.0f && x <= 1.0f && y >= 0.0f && y <= 1.0f)) return false;  // NaN fails too
  out = {x, y};
  return true;
}

// A missing key is silent. A finite number outside its range is accepted here and clamped later by
// Sanitize: a ButtonScale of 5 ends as 1.6.
void ReadFloat(std::string_view key, float& value) {
  const auto text = ConfigManager::Deserialize(kSection, key);
  if (!text) return;
  float v = 0.0f;
  if (Halvarn::Configuration::ConvertConfigValue(*text, v) && std::isfinite(v)) {
    value = v;
  } else {
    lb::Log::Error("Touch layout: \"" + std::string(key) + "\" = \"" + *text + "\" is not a number; default kept");
  }
}

void ReadBool(std::string_view key, bool& value) {
  const auto text = ConfigManager::Deserialize(kSection, key);
  if (!text) return;
  bool v = false;
  if (Halvarn::Configuration::ConvertConfigValue(*text, v)) {
    value = v;
  } else {
    lb::Log::Error("Touch layout: \"" + std::string(key) + "\" = \"" + *text + "\" is not true or false; default kept");
  }
}

// Gives keys such as "PosUse". Renaming a button in the table therefore detaches it from positions
// already saved.
std::string PositionKey(TouchButtonId id) { return "Pos" + std::string(SpecOf(id).name); }

}  // namespace

// The id is used directly as an index, so kSpecs must keep the order of TouchButtonId. Count or
// another value out of range yields the first entry, Use, so the reference is valid but does not
// signal the error.
const TouchButtonSpec& SpecOf(TouchButtonId id) {
  const auto i = static_cast<std::size_t>(id);
  return kSpecs[i < kSpecs.size() ? i : 0];
}

// The match is exact, including case. Test the result for Count before using it as an index.
TouchButtonId TouchButtonByName(std::string_view name) {
  for (int i = 0; i < kTouchButtonCount; ++i)
    if (kSpecs[static_cast<std::size_t>(i)].name == name) return static_cast<TouchButtonId>(i);
  return TouchButtonId::Count;
}

TouchLayout TouchLayout::Defaults() {
  TouchLayout layout;
  layout.ResetPositions();
  return layout;
}

// Only the centres change; scale, opacity and the handedness flags stay as they are.
void TouchLayout::ResetPositions() {
  for (std::size_t i = 0; i < kSpecs.size(); ++i) centres_[i] = kSpecs[i].home;
}

lb::Vector2 TouchLayout::Mirror(const lb::Vector2& f) const { return leftHanded ? lb::Vector2(1.0f - f.x, f.y) : f; }

// Count would index one past the array, so it is ignored. For a left-handed player a drop at x
// 0.12 is stored as 0.88.
void TouchLayout::MoveTo(TouchButtonId id, const lb::Vector2& screenFraction) {
  if (id == TouchButtonId::Count) return;
  const lb::Vector2 f = Mirror(screenFraction);  // mirroring is its own inverse
  centres_[Index(id)] = {Clamp01(f.x), Clamp01(f.y)};
}

// The largest of three sizes wins. For Use (13 mm) at scale 1, 300 dpi and a short side of 720,
// they are about 153.5, 65.5 and 106.3 pixels, so the physical size counts. At 96 dpi and 1080
// they are about 49, 98 and 34, so the screen-relative size does.
float TouchLayout::DiameterPixels(TouchButtonId id, float dpi, float shortSide) const {
  const float mm = SpecOf(id).diameterMm * buttonScale;
  const float physical = mm * PixelsPerMm(dpi);
  const float relative = shortSide * 0.07f * mm / 10.0f;
  return std::max({physical, relative, kMinButtonMm * PixelsPerMm(dpi)});
}

void TouchLayout::Sanitize() {
  // std::clamp lets NaN through, so non-finite values are replaced instead of clamped.
  const auto clampOr = [](float& v, float lo, float hi, float fallback) {
    v = std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
  };
  clampOr(buttonScale, kMinScale, kMaxScale, 1.0f);
  clampOr(opacity, kMinOpacity, kMaxOpacity, 0.5f);
  clampOr(lookSensitivity, kMinLook, kMaxLook, 1.0f);
  for (std::size_t i = 0; i < centres_.size(); ++i) {
    lb::Vector2& c = centres_[i];
    // One bad coordinate sends the whole centre home, since the other means little alone.
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) c = kSpecs[i].home;
    c = {Clamp01(c.x), Clamp01(c.y)};
  }
}

// Starting from the defaults means a key absent from the config returns to its default, even when
// this object held another value before.
void TouchLayout::Load() {
  *this = Defaults();
  ReadFloat("ButtonScale", buttonScale);
  ReadFloat("Opacity", opacity);
  ReadFloat("LookSensitivity", lookSensitivity);
  ReadBool("LeftHanded", leftHanded);
  ReadBool("FixedStick", fixedStick);
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    const std::string key = PositionKey(id);
    const auto text = ConfigManager::Deserialize(kSection, key);
    if (!text) continue;
    if (!ParsePair(*text, centres_[Index(id)]))
      lb::Log::Error("Touch layout: \"" + key + "\" = \"" + *text + "\" is not two numbers 0..1; default kept");
  }
  Sanitize();
}

void TouchLayout::Save() const {
  Halvarn::Configuration::Section values;
  values["ButtonScale"] = FloatText(buttonScale);
  values["Opacity"] = FloatText(opacity);
  values["LookSensitivity"] = FloatText(lookSensitivity);
  values["LeftHanded"] = leftHanded ? "true" : "false";
  values["FixedStick"] = fixedStick ? "true" : "false";
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    const lb::Vector2& c = centres_[Index(id)];
    // Written as "0.8800 0.3600", the form ParsePair reads, and not mirrored even for a
    // left-handed player.
    values[PositionKey(id)] = FloatText(c.x) + " " + FloatText(c.y);
  }
  ConfigManager::Serialize(kSection, values);
}
