/*
 * Turns SDL2 events into the game's key codes, pad button numbers and finger records, and keeps
 * the device state that has to outlive a single event. Keys, buttons, pointer and wheel reach
 * Input as soon as Handle sees them, while mouse motion and stick positions are stored until
 * WriteAxes writes them out. So a frame runs its events through Handle first and calls WriteAxes
 * once afterwards. SyncCursor records the applied lock in lockApplied_, which Handle reads through
 * pointerLocked to decide whether mouse motion counts as look.
 */
#include "frontend/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/input/Input.h"

namespace lb::frontend {

// Works in two stages: codes 32 to 127 are cast straight across, the rest go through a table.
// Delete is 127 in SDL, so it takes the cast and has no case below.
KeyCode KeyCodeFromSdl(int sdlKey) {
  // Printable keys: SDL uses the unshifted ASCII code, as the key codes do.
  if (sdlKey >= 32 && sdlKey <= 127) {
    // For example the W key arrives as 119 and becomes the key code with value 119. IsKeyCode has
    // the last word, so a number it rejects becomes None instead of an unnamed enum value.
    const auto code = static_cast<KeyCode>(sdlKey);
    return IsKeyCode(code) ? code : KeyCode::None;
  }
  // What is left are control characters below 32, such as Tab (9) and Escape (27), and keys
  // without a character, for which SDL sets bit 30 over the scancode. F1 is 0x4000003A, far from
  // any ASCII value, so these need a case each.
  switch (sdlKey) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_CLEAR:
      return KeyCode::Clear;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_PAUSE:
      return KeyCode::Pause;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_KP_0:
      return KeyCode::Keypad0;
    case SDLK_KP_1:
      return KeyCode::Keypad1;
    case SDLK_KP_2:
      return KeyCode::Keypad2;
    case SDLK_KP_3:
      return KeyCode::Keypad3;
    case SDLK_KP_4:
      return KeyCode::Keypad4;
    case SDLK_KP_5:
      return KeyCode::Keypad5;
    case SDLK_KP_6:
      return KeyCode::Keypad6;
    case SDLK_KP_7:
      return KeyCode::Keypad7;
    case SDLK_KP_8:
      return KeyCode::Keypad8;
    case SDLK_KP_9:
      return KeyCode::Keypad9;
    case SDLK_KP_PERIOD:
      return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
      return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
      return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
      return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
      return KeyCode::KeypadEquals;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_F1:
      return KeyCode::F1;
    case SDLK_F2:
      return KeyCode::F2;
    case SDLK_F3:
      return KeyCode::F3;
    case SDLK_F4:
      return KeyCode::F4;
    case SDLK_F5:
      return KeyCode::F5;
    case SDLK_F6:
      return KeyCode::F6;
    case SDLK_F7:
      return KeyCode::F7;
    case SDLK_F8:
      return KeyCode::F8;
    case SDLK_F9:
      return KeyCode::F9;
    case SDLK_F10:
      return KeyCode::F10;
    case SDLK_F11:
      return KeyCode::F11;
    case SDLK_F12:
      return KeyCode::F12;
    case SDLK_F13:
      return KeyCode::F13;
    case SDLK_F14:
      return KeyCode::F14;
    case SDLK_F15:
      return KeyCode::F15;
    case SDLK_NUMLOCKCLEAR:
      return KeyCode::Numlock;
    case SDLK_CAPSLOCK:
      return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK:
      return KeyCode::ScrollLock;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RGUI:
      return KeyCode::RightCommand;
    case SDLK_LGUI:
      return KeyCode::LeftCommand;
    case SDLK_MODE:
      return KeyCode::AltGr;
    case SDLK_HELP:
      return KeyCode::Help;
    case SDLK_PRINTSCREEN:
      return KeyCode::Print;
    case SDLK_SYSREQ:
      return KeyCode::SysReq;
    case SDLK_MENU:
      return KeyCode::Menu;
    default:
      return KeyCode::None;
  }
}

// SDL counts left, middle, right while the key codes count left, right, middle, so subtracting one
// from the SDL number would swap the right and middle buttons.
KeyCode KeyCodeFromMouseButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT:
      return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE:
      return KeyCode::Mouse2;
    case SDL_BUTTON_X1:
      return KeyCode::Mouse3;
    case SDL_BUTTON_X2:
      return KeyCode::Mouse4;
    default:
      return KeyCode::None;
  }
}

// The result is used as an index into padButtons_, so each number returned here must stay below
// GamepadButtonCount. The -1 makes ControllerButton drop the event.
int GamepadButtonFromSdl(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return static_cast<int>(GamepadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
      return static_cast<int>(GamepadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
      return static_cast<int>(GamepadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
      return static_cast<int>(GamepadButton::Y);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return static_cast<int>(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return static_cast<int>(GamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_BACK:
      return static_cast<int>(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_START:
      return static_cast<int>(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return static_cast<int>(GamepadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return static_cast<int>(GamepadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return static_cast<int>(GamepadButton::DPadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return static_cast<int>(GamepadButton::DPadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return static_cast<int>(GamepadButton::DPadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return static_cast<int>(GamepadButton::DPadRight);
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return static_cast<int>(GamepadButton::Guide);
    case SDL_CONTROLLER_BUTTON_MISC1:
      return static_cast<int>(GamepadButton::Misc);
    case SDL_CONTROLLER_BUTTON_PADDLE1:
      return static_cast<int>(GamepadButton::Paddle1);
    case SDL_CONTROLLER_BUTTON_PADDLE2:
      return static_cast<int>(GamepadButton::Paddle2);
    case SDL_CONTROLLER_BUTTON_PADDLE3:
      return static_cast<int>(GamepadButton::Paddle3);
    case SDL_CONTROLLER_BUTTON_PADDLE4:
      return static_cast<int>(GamepadButton::Paddle4);
    default:
      return -1;
  }
}

// Leaves `out` untouched when it returns false. On a 1280 x 720 drawable a touch at (0.25, 0.25)
// comes out as (320, 540), because y is flipped before it is scaled.
bool FingerOf(const SDL_Event& e, int width, int height, SdlFinger& out) {
  if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return false;
  // SDL's finger ids are 64-bit and unique per touch device; folding device and finger keeps
  // two fingers apart in practice.
  const auto folded =
      static_cast<std::uint64_t>(e.tfinger.fingerId) * 31u + static_cast<std::uint64_t>(e.tfinger.touchId);
  // The sum is unsigned, so overflow wraps harmlessly, and the mask keeps 31 bits so the id is
  // never negative. Down, motion and up of one finger fold to the same id: finger 3 on device 1
  // gives 3 * 31 + 1 = 94.
  out.id = static_cast<int>(folded & 0x7fffffffu);
  out.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
              : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                       : TouchPhase::Moved;
  // Finger positions are 0..1 from the top-left; the game's pixels run from the bottom-left.
  out.position = {e.tfinger.x * static_cast<float>(width), (1.0f - e.tfinger.y) * static_cast<float>(height)};
  return true;
}

// A null window, or one whose display SDL cannot name (a negative index), falls back to display 0.
float WindowDpi(SDL_Window* window) {
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, &horizontal, &vertical) != 0) return 0.0f;
  return diagonal > 0.0f ? diagonal : horizontal;
}

namespace {

// Rescales what lies beyond the dead zone so the output starts at 0 at its edge instead of jumping
// to 0.18. An input of 0.59 gives 0.41 / 0.82 = 0.5, -0.59 gives -0.5 and 1 stays 1. It works on
// one axis at a time, not on the stick's length.
float DeadZone(float v) {
  const float a = std::fabs(v);
  if (a < SdlInput::kStickDeadZone) return 0.0f;
  return std::copysign((a - SdlInput::kStickDeadZone) / (1.0f - SdlInput::kStickDeadZone), v);
}

}  // namespace

SdlInput::SdlInput() = default;

// Non-null slots are handles this object opened and owns; copying is deleted, so no second object
// closes them again.
SdlInput::~SdlInput() {
  for (auto*& c : controllers_) {
    if (c) SDL_GameControllerClose(c);
    c = nullptr;
  }
}

// Can be called repeatedly: it scans all devices and opens just those without a slot. When all
// slots are taken, a further controller stays closed.
void SdlInput::OpenControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // A controller already open keeps its slot (SDL reports every device again on each add).
    const int instance = SDL_JoystickGetDeviceInstanceID(i);
    // The loop's `i` is a device index, which shifts as devices come and go; the instance id stays
    // with the device, so it is what identifies a controller here.
    if (ControllerSlot(instance) >= 0) continue;
    for (auto*& slot : controllers_) {
      if (slot) continue;
      // If the open fails the slot stays null and a later scan can try again. The break stops one
      // controller from filling the other free slots too.
      slot = SDL_GameControllerOpen(i);
      break;
    }
  }
}

bool SdlInput::hasController() const {
  return std::any_of(controllers_.begin(), controllers_.end(), [](auto* c) { return c != nullptr; });
}

// Controller events other than "added" carry an instance id, so this search links them to a slot.
// Events from a controller that was not opened get -1.
int SdlInput::ControllerSlot(int instanceId) const {
  for (int slot = 0; slot < kMaxControllers; ++slot) {
    _SDL_GameController* c = controllers_[static_cast<size_t>(slot)];
    if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId) return slot;
  }
  return -1;
}

// SetPadButton indexes its arrays without checks, so an unknown controller or button has to be
// stopped here.
void SdlInput::ControllerButton(Input& input, int slot, int sdlButton, bool down) {
  const int number = GamepadButtonFromSdl(sdlButton);
  if (slot >= 0 && number >= 0) SetPadButton(input, slot, number, down);
}

void SdlInput::SetPadButton(Input& input, int slot, int number, bool down) {
  const auto index = static_cast<size_t>(number);
  // Stored before the scan below, which must see the new state. If two pads hold A and one lets
  // go, its own code is released but the shared code stays down because the other pad's entry is
  // still true.
  padButtons_[static_cast<size_t>(slot)][index] = down;
  const auto button = static_cast<GamepadButton>(number);
  input.SetKeyState(GamepadKey(button, slot + 1), down);
  const bool anyHeld = std::any_of(padButtons_.begin(), padButtons_.end(), [&](const auto& pad) { return pad[index]; });
  input.SetKeyState(GamepadKey(button), anyHeld);
}

// Goes through SetPadButton so that the per-controller code and the shared one are both updated,
// and the slot's entries are all false for the next controller that takes it.
void SdlInput::ReleaseController(Input& input, int slot) {
  for (int number = 0; number < GamepadButtonCount; ++number) {
    if (padButtons_[static_cast<size_t>(slot)][static_cast<size_t>(number)]) SetPadButton(input, slot, number, false);
  }
}

bool SdlInput::Handle(const SDL_Event& e, Input& input, int /*windowWidth*/, int windowHeight) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key makes SDL send repeated key-down events; skipping them leaves one press and one
      // release.
      if (e.key.repeat == 0) input.SetKeyState(KeyCodeFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled by the touch controls
      input.SetKeyState(KeyCodeFromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      input.SetPointer(static_cast<float>(e.button.x), static_cast<float>(windowHeight - e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // A free cursor points at menus: only a locked mouse turns the view (otherwise the move to a
      // Resume button would swing the view in the frame the game resumes).
      if (pointerLocked()) {
        // Summed, because several motion events can arrive within one frame.
        mouseDx_ += static_cast<float>(e.motion.xrel);
        mouseDy_ += static_cast<float>(e.motion.yrel);
      }
      input.SetPointer(static_cast<float>(e.motion.x), static_cast<float>(windowHeight - e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      // With a flipped wheel SDL reports the opposite sign, and the factor -1 turns it back.
      input.AddScroll(static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenControllers();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const int slot = ControllerSlot(e.cdevice.which); slot >= 0) {
        // Unplugged with a button held: the button lets go rather than staying held.
        ReleaseController(input, slot);
        // Closed only after the slot lookup, which reads the instance id from the open handle.
        // Nulling the entry then frees the slot and keeps the destructor from closing it twice.
        SDL_GameControllerClose(controllers_[static_cast<size_t>(slot)]);
        controllers_[static_cast<size_t>(slot)] = nullptr;
      }
      stick_.fill(0.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ControllerButton(input, ControllerSlot(e.cbutton.which), e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL numbers the axes in the order of stick_, from left x to right trigger. Controllers
      // share this one array, so the latest event for an axis wins.
      if (e.caxis.axis < stick_.size()) stick_[e.caxis.axis] = static_cast<float>(e.caxis.value) / 32767.0f;
      break;
    default:
      break;
  }
  return false;
}

void SdlInput::WriteAxes(Input& input, float frameSeconds) {
  // SDL's stick y grows downwards; the game's axes grow forwards / upwards.
  const float leftX = DeadZone(stick_[0]), leftY = -DeadZone(stick_[1]);
  const float rightX = DeadZone(stick_[2]), rightY = -DeadZone(stick_[3]);
  // Mouse pixels are already a distance per frame, so only the stick's rate is multiplied by the
  // frame time. Thirty pixels give 0.1, and a fully deflected stick over 1/60 s gives about 0.067.
  // The entries must stay in the order of `names` and written_.
  const std::array<float, kAxisCount + 2> axes{
      leftX,
      leftY,
      rightX,
      rightY,
      std::max(0.0f, stick_[4]),
      std::max(0.0f, stick_[5]),
      mouseDx_ * kMouseAxisPerPixel + rightX * kStickLookRate * frameSeconds,
      -mouseDy_ * kMouseAxisPerPixel + rightY * kStickLookRate * frameSeconds,
  };
  static constexpr std::array<std::string_view, kAxisCount + 2> names{
      Input::JoystickLeftX,       Input::JoystickLeftY,        Input::JoystickRightX, Input::JoystickRightY,
      Input::JoystickLeftTrigger, Input::JoystickRightTrigger, Input::MouseX,         Input::MouseY};
  for (size_t i = 0; i < axes.size(); ++i) {
    // For values 0.5, 0, 0 over three frames this writes 0.5, then 0, then nothing.
    if (axes[i] != 0.0f || written_[i] != 0.0f) input.SetAxis(names[i], axes[i]);
    written_[i] = axes[i];
  }
  // Only the mouse sums are cleared: SDL reports a stick when it moves, so a stick held still must
  // keep its stored value.
  mouseDx_ = mouseDy_ = 0.0f;
}

void SdlInput::SyncCursor(const Input& input, bool gameClockStopped) {
  const bool locked = input.cursorLockState() == CursorLockMode::Locked && !gameClockStopped;
  // lockApplied_ starts at -1, which matches neither value, so the first call sets the mode
  // whatever the state.
  const int want = locked ? 1 : 0;
  if (want != lockApplied_) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    // Centres the cursor only when leaving a lock, not on the first call, where the previous value
    // is -1.
    if (!locked && lockApplied_ == 1) {
      // Null when the mouse is over none of the program's windows; the cursor is then left where
      // it is.
      if (SDL_Window* window = SDL_GetMouseFocus()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_WarpMouseInWindow(window, w / 2, h / 2);
      }
    }
    lockApplied_ = want;
  }
  // Runs on each unlocked call, not just on a change, because the input layer can change
  // visibility while the lock stays the same.
  if (!locked) SDL_ShowCursor(input.cursorVisible() || gameClockStopped ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace lb::frontend
