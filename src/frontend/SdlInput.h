#pragma once
// Keyboard, mouse and game controllers (SDL2) onto the touch-input layer (lb::Input) as raw
// input. What a key does is the input bindings' business (they route bound keys onto the named
// buttons and axes of the touch controls), so nothing here knows about running or crouching:
//   - every key and mouse button raises its key code ("W", "LeftShift", "Mouse0", ...);
//   - every controller button raises "JoystickButtonN" (any controller) and "JoystickKButtonN"
//     (controller K, 1..4 in the order they were opened), numbered as lb::GamepadButton;
//   - the sticks and triggers set the raw axes Input::JoystickLeftX .. JoystickRightTrigger, with
//     the dead zone applied and y turned to grow forward / up;
//   - look axes "Mouse X" / "Mouse Y" from the mouse motion of the frame while the cursor is
//     locked (kMouseAxisPerPixel per pixel) plus the right stick (kStickLookRate per second at
//     full deflection), added to the on-screen look area's;
//   - the wheel onto the scroll axis;
//   - fingers (FingerOf) as finger events in screen pixels, for the game's touch feed.
// The cursor follows the input layer's lock state (relative mode while Locked), except while the
// game clock is stopped: a stopped game is a menu (pause), so the cursor is freed and shown there.
#include <array>

#include "platform/core/Vector2.h"
#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;
struct SDL_Window;

namespace lb {
class Input;
}

namespace lb::frontend {

// The key code of an SDL key (SDL_Keycode), None for keys the game has no name for.
KeyCode KeyCodeFromSdl(int sdlKey);
// The key code of an SDL mouse button (1 left, 2 middle, 3 right, ...).
KeyCode KeyCodeFromMouseButton(int sdlButton);
// The game's number of an SDL game-controller button (SDL_GameControllerButton), or -1 for one
// the game has no number for.
int GamepadButtonFromSdl(int sdlButton);

// A finger event of SDL's touch screen in the game's terms.
struct SdlFinger {
  int id = 0;  // stable while the finger is down
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // pixels, origin bottom-left
};
// The finger of an SDL_FINGERDOWN / MOTION / UP event on a `width` x `height` drawable; false for
// any other event.
bool FingerOf(const SDL_Event& event, int width, int height, SdlFinger& out);
// The density of the display `window` is on, in pixels per inch; 0 when SDL cannot tell.
float WindowDpi(SDL_Window* window);

class SdlInput {
 public:
  // The player's look turns 30 degrees per axis unit at its default sensitivity, so a pixel of
  // mouse motion turns the view by 0.1 degree: about one screen pixel's angle at 720 lines, the
  // pace at which a desktop view follows the hand.
  static constexpr float kMouseAxisPerPixel = 0.1f / 30.0f;
  static constexpr float kStickLookRate = 4.0f;
  static constexpr float kStickDeadZone = 0.18f;
  static constexpr int kMaxControllers = 4;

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
  static constexpr int kAxisCount = 6;  // left x, left y, right x, right y, left trigger, right trigger
  // The slot of the controller with that SDL joystick instance id, -1 for none.
  int ControllerSlot(int instanceId) const;
  void ControllerButton(Input& input, int slot, int sdlButton, bool down);
  // Button `number` (lb::GamepadButton) of the controller in `slot`, and the any-controller code.
  void SetPadButton(Input& input, int slot, int number, bool down);
  void ReleaseController(Input& input, int slot);

  // What the devices last wrote to each axis they write (raw axes, then Mouse X, Mouse Y): a device
  // writes while in use and once more to let go, so an idle controller never overrides a script
  // or a finger.
  std::array<float, kAxisCount + 2> written_{};
  float mouseDx_ = 0.0f, mouseDy_ = 0.0f;
  std::array<float, kAxisCount> stick_{};  // SDL's values scaled to -1..1 (y downwards)
  // Buttons held per controller slot, so "any controller" codes stay held while any one holds them.
  std::array<std::array<bool, GamepadButtonCount>, kMaxControllers> padButtons_{};
  std::array<_SDL_GameController*, kMaxControllers> controllers_{};
  int lockApplied_ = -1;
};

}  // namespace lb::frontend
