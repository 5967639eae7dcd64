#pragma once
// Keyboard, mouse and game controllers (SDL2) onto the touch-input layer (lb::Input), so that
// every input binding works with any of them:
//   - every key and mouse button raises its key code ("W", "LeftShift", "Mouse0", ...);
//   - the keys standing for an on-screen button also hold that named button, so the desktop plays
//     like the touch controls: Shift "Sprint", C "Crouch", E "Use", Escape "Pause";
//   - axes "Horizontal" / "Vertical" from WASD, the arrow keys and the left stick (summed, clamped
//     to -1..1), added to what the on-screen stick set this frame;
//   - look axes "Mouse X" / "Mouse Y" from the mouse motion of the frame while the cursor is
//     locked (kMouseAxisPerPixel per pixel) plus the right stick (kStickLookRate per second at
//     full deflection), added to the on-screen look area's;
//   - the wheel onto the scroll axis;
//   - gamepad face buttons raise JoystickButton0..9 and the default key of the action they stand
//     for (A: E use, B: C crouch, X: F light, Y: Tab inventory, Start: Escape, left-stick press:
//     LeftShift sprint, shoulders: Q / E lean).
// The cursor follows the input layer's lock state (relative mode while Locked), except while the
// game clock is stopped: a stopped game is a menu (pause), so the cursor is freed and shown there.
#include <array>

#include "platform/input/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace lb {
class Input;
}

namespace lb::frontend {

// The key code of an SDL key (SDL_Keycode), None for keys the game has no name for.
KeyCode KeyCodeFromSdl(int sdlKey);
// The key code of an SDL mouse button (1 left, 2 middle, 3 right, ...).
KeyCode KeyCodeFromMouseButton(int sdlButton);

class SdlInput {
 public:
  // The player's look turns 30 degrees per axis unit at its default sensitivity, so a pixel of
  // mouse motion turns the view by 0.1 degree: about one screen pixel's angle at 720 lines, the
  // pace at which a desktop view follows the hand.
  static constexpr float kMouseAxisPerPixel = 0.1f / 30.0f;
  static constexpr float kStickLookRate = 4.0f;
  static constexpr float kStickDeadZone = 0.18f;

  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens controllers already plugged in (SDL's game-controller subsystem must be initialised).
  void OpenControllers();

  // Feeds one event. `windowHeight` flips SDL's top-left pointer coordinates to the input
  // layer's bottom-left origin. Returns true when the event asks to quit.
  bool Handle(const SDL_Event& event, Input& input, int windowWidth, int windowHeight);
  // After the frame's events: writes the axes for this frame of `frameSeconds` on top of what the
  // on-screen controls set, then clears the per-frame motion.
  void WriteAxes(Input& input, float frameSeconds);
  // Applies the cursor state to the window: relative mode while the input layer asks for Locked
  // and `gameClockStopped` is false; otherwise the cursor moves freely, shown when the input layer
  // wants it visible or the clock is stopped. Freeing it puts it at the centre of the focused
  // window, where the menus are.
  void SyncCursor(const Input& input, bool gameClockStopped);
  // Whether the mouse is in relative mode now: its motion turns the view and points at no widget.
  bool pointerLocked() const { return lockApplied_ == 1; }

  // True while any controller is connected.
  bool hasController() const;

 private:
  std::array<float, 4> written_{};  // what the devices last wrote to Horizontal, Vertical, Mouse X, Mouse Y
  void SetKey(Input& input, KeyCode key, bool down);
  void ControllerButton(Input& input, int button, bool down);

  float mouseDx_ = 0.0f, mouseDy_ = 0.0f;
  std::array<float, 6> stick_{};  // left x, left y, right x, right y, triggers
  std::array<bool, 512> keys_{};
  std::array<_SDL_GameController*, 4> controllers_{};
  int lockApplied_ = -1;
};

}  // namespace lb::frontend
