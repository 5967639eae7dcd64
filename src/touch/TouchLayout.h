#pragma once
// Where the on-screen touch controls sit and how they look: the player's layout, kept in the
// config file's "Touch" section and edited on the options screen's Touch page.
//
// Positions are button centres as fractions of the screen (0,0 bottom-left, 1,1 top-right) for a
// right-handed player; the left-handed mirror flips x when the layout is used, so switching hands
// keeps every placement. Sizes are physical: each button has a diameter in millimetres, scaled by
// `buttonScale` and never below kMinButtonMm at the display's density, so a thumb always finds it.
#include <array>
#include <string_view>

#include "platform/core/Vector2.h"

// Every on-screen control, in drawing order. The names are the touch-input layer's and the input
// bindings' (see TouchButtonSpec), so nothing that reads input knows the controls exist.
enum class TouchButtonId {
  Use,
  Pickup,
  Throw,
  Read,
  Fire,
  Reload,
  Flashlight,
  Inventory,
  Crouch,
  Sprint,
  LeanLeft,
  LeanRight,
  Pause,
  QuickLeft,
  QuickRight,
  Count
};
inline constexpr int kTouchButtonCount = static_cast<int>(TouchButtonId::Count);

// What a button raises and how big it is.
struct TouchButtonSpec {
  std::string_view name;     // shown name, config key, dump name
  std::string_view button;   // named touch button it holds ("Sprint", "Pause"), or empty
  std::string_view binding;  // input binding whose key it holds too ("Use", "Fire"), or empty
  float diameterMm;          // at buttonScale 1
  lb::Vector2 home;          // default centre, right-handed
};
const TouchButtonSpec& SpecOf(TouchButtonId id);
// The button with that name, or Count.
TouchButtonId TouchButtonByName(std::string_view name);

class TouchLayout {
 public:
  static constexpr float kMinButtonMm = 9.0f;
  // A headless run has no display to ask: it lays the controls out for a phone of this density
  // (a 720-line phone of about 5 inches), and the dump says so.
  static constexpr float kAssumedPhoneDpi = 300.0f;
  static constexpr float kMinScale = 0.8f, kMaxScale = 1.6f;
  static constexpr float kMinOpacity = 0.15f, kMaxOpacity = 1.0f;
  static constexpr float kMinLook = 0.2f, kMaxLook = 3.0f;

  float buttonScale = 1.0f;      // kMinScale..kMaxScale
  float opacity = 0.5f;          // kMinOpacity..kMaxOpacity: how solid the buttons are
  bool leftHanded = false;       // stick on the right, buttons on the left
  bool fixedStick = false;       // the stick stays at its home instead of following the thumb
  float lookSensitivity = 1.0f;  // kMinLook..kMaxLook, times the base turn per millimetre

  static TouchLayout Defaults();

  // The stored centre of a button (right-handed) and the centre to use (mirrored when left-handed).
  const lb::Vector2& storedCentre(TouchButtonId id) const { return centres_[Index(id)]; }
  lb::Vector2 Centre(TouchButtonId id) const { return Mirror(centres_[Index(id)]); }
  // Moves a button so its centre is at `screenFraction` as seen now (mirror undone); clamped to the
  // screen.
  void MoveTo(TouchButtonId id, const lb::Vector2& screenFraction);
  void ResetPositions();
  // Flips x for a left-handed player.
  lb::Vector2 Mirror(const lb::Vector2& fraction) const;

  // Button diameter in screen pixels at `dpi` (0: kAssumedPhoneDpi) for a screen whose shorter
  // side is `shortSide` pixels: the physical size, at least 7% of the shorter side per 10 mm so a
  // desktop window is not dotted with specks, never below kMinButtonMm.
  float DiameterPixels(TouchButtonId id, float dpi, float shortSide) const;
  static float PixelsPerMm(float dpi) { return (dpi > 0.0f ? dpi : kAssumedPhoneDpi) / 25.4f; }

  // Clamps every value into its range (after loading or editing).
  void Sanitize();

  // The config file's "Touch" section. Load keeps the default for a missing or unreadable key
  // (with a log line for the unreadable ones); Save writes every key.
  void Load();
  void Save() const;

  bool operator==(const TouchLayout& o) const = default;

 private:
  static std::size_t Index(TouchButtonId id) { return static_cast<std::size_t>(id); }
  std::array<lb::Vector2, kTouchButtonCount> centres_{};
};
