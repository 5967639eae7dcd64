#pragma once
// The on-screen controls for touch screens: a movement stick at the bottom-left, a look pad over
// the right half, and buttons that raise the key codes of the default bindings (E use, F light,
// C crouch, LeftShift sprint, Tab inventory, Escape pause), so every binding works by touch.
// Shown from the first touch on, or always when forced (--touch); hidden otherwise. Fingers that
// hit no control fall through to the widgets as pointer presses.
#include <array>
#include <cstdint>

#include "platform/input/KeyCode.h"
#include "platform/widgets/Rect.h"

union SDL_Event;

namespace lb {
class Input;
}

namespace lb::frontend {

class WidgetRenderer;
class GpuCache;

class TouchControls {
 public:
  static constexpr float kLookAxisPerPixel = 0.02f;

  void SetForced(bool forced) { forced_ = forced; }
  bool visible() const { return forced_ || touched_; }
  // Places the controls for a screen of `width` x `height` pixels.
  void Layout(int width, int height);

  // Handles a finger event (SDL_FINGERDOWN / MOTION / UP) at window pixels. Returns true when a
  // control took the finger; `x`, `y` get the pointer position (origin bottom-left) either way.
  bool Handle(const SDL_Event& event, Input& input, float& x, float& y);
  // The stick's deflection (-1..1) and the look motion since the last call (axis units).
  float moveX() const { return moveX_; }
  float moveY() const { return moveY_; }
  void TakeLook(float& x, float& y) {
    x = lookX_;
    y = lookY_;
    lookX_ = lookY_ = 0.0f;
  }

  void Draw(WidgetRenderer& renderer, GpuCache& cache) const;

 private:
  enum class Role : std::uint8_t { None, Stick, Look, Button };
  struct Finger {
    std::int64_t id = -1;
    Role role = Role::None;
    int button = -1;
    float lastX = 0, lastY = 0;
  };
  struct ButtonSpot {
    const char* label;
    KeyCode key;
    Rect rect;
    bool held = false;
  };
  Finger* FingerSlot(std::int64_t id, bool create);

  std::array<ButtonSpot, 6> buttons_{{{"USE", KeyCode::E, {}},
                                      {"LIGHT", KeyCode::F, {}},
                                      {"CROUCH", KeyCode::C, {}},
                                      {"SPRINT", KeyCode::LeftShift, {}},
                                      {"ITEMS", KeyCode::Tab, {}},
                                      {"PAUSE", KeyCode::Escape, {}}}};
  std::array<Finger, 10> fingers_{};
  float stickX_ = 0, stickY_ = 0, stickRadius_ = 80;
  float moveX_ = 0, moveY_ = 0, lookX_ = 0, lookY_ = 0;
  int width_ = 1, height_ = 1;
  bool forced_ = false;
  bool touched_ = false;
};

}  // namespace lb::frontend
