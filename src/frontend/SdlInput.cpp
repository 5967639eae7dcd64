#include "frontend/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace lb::frontend {

KeyCode KeyCodeFromSdl(int sdlKey) {
  // Printable keys: SDL uses the unshifted ASCII code, as the key codes do.
  if (sdlKey >= 32 && sdlKey <= 127) {
    const auto code = static_cast<KeyCode>(sdlKey);
    return IsKeyCode(code) ? code : KeyCode::None;
  }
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

namespace {

float DeadZone(float v) {
  const float a = std::fabs(v);
  if (a < SdlInput::kStickDeadZone) return 0.0f;
  return std::copysign((a - SdlInput::kStickDeadZone) / (1.0f - SdlInput::kStickDeadZone), v);
}

// The keyboard default of the action a controller button stands for (None: only its joystick code).
KeyCode ControllerActionKey(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::E;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::C;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::F;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::Tab;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return KeyCode::LeftShift;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return KeyCode::Q;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return KeyCode::E;
    default:
      return KeyCode::None;
  }
}

}  // namespace

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() {
  for (auto*& c : controllers_) {
    if (c) SDL_GameControllerClose(c);
    c = nullptr;
  }
}

void SdlInput::OpenControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    for (auto*& slot : controllers_) {
      if (slot) continue;
      slot = SDL_GameControllerOpen(i);
      break;
    }
  }
}

bool SdlInput::hasController() const {
  return std::any_of(controllers_.begin(), controllers_.end(), [](auto* c) { return c != nullptr; });
}

// The on-screen button a key stands for on a desktop; null for none.
const char* TouchButtonOfKey(KeyCode key) {
  switch (key) {
    case KeyCode::LeftShift:
    case KeyCode::RightShift:
      return "Sprint";
    case KeyCode::C:
      return "Crouch";
    case KeyCode::E:
      return "Use";
    case KeyCode::Escape:
      return "Pause";
    default:
      return nullptr;
  }
}

void SdlInput::SetKey(Input& input, KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  const auto index = static_cast<size_t>(key);
  if (index < keys_.size()) keys_[index] = down;
  input.SetKeyState(key, down);
  if (const char* button = TouchButtonOfKey(key)) input.SetButtonState(button, down);
}

void SdlInput::ControllerButton(Input& input, int button, bool down) {
  if (button >= 0 && button < 10)
    SetKey(input, static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button), down);
  SetKey(input, ControllerActionKey(button), down);
}

bool SdlInput::Handle(const SDL_Event& e, Input& input, int /*windowWidth*/, int windowHeight) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat == 0) SetKey(input, KeyCodeFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled by the touch controls
      SetKey(input, KeyCodeFromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      input.SetPointer(static_cast<float>(e.button.x), static_cast<float>(windowHeight - e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // A free cursor points at menus: only a locked mouse turns the view (otherwise the move to a
      // Resume button would swing the view in the frame the game resumes).
      if (pointerLocked()) {
        mouseDx_ += static_cast<float>(e.motion.xrel);
        mouseDy_ += static_cast<float>(e.motion.yrel);
      }
      input.SetPointer(static_cast<float>(e.motion.x), static_cast<float>(windowHeight - e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      input.AddScroll(static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenControllers();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto*& c : controllers_) {
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which) {
          SDL_GameControllerClose(c);
          c = nullptr;
        }
      }
      stick_.fill(0.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ControllerButton(input, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis < stick_.size()) stick_[e.caxis.axis] = static_cast<float>(e.caxis.value) / 32767.0f;
      break;
    default:
      break;
  }
  return false;
}

void SdlInput::WriteAxes(Input& input, float frameSeconds) {
  auto held = [&](KeyCode k) { return keys_[static_cast<size_t>(k)] ? 1.0f : 0.0f; };
  const float keyX = held(KeyCode::D) + held(KeyCode::RightArrow) - held(KeyCode::A) - held(KeyCode::LeftArrow);
  const float keyY = held(KeyCode::W) + held(KeyCode::UpArrow) - held(KeyCode::S) - held(KeyCode::DownArrow);
  // SDL's stick y grows downwards; the game's Vertical and Mouse Y grow forwards / upwards.
  const std::array<float, 4> axes{
      std::clamp(keyX + DeadZone(stick_[0]), -1.0f, 1.0f),
      std::clamp(keyY - DeadZone(stick_[1]), -1.0f, 1.0f),
      mouseDx_ * kMouseAxisPerPixel + DeadZone(stick_[2]) * kStickLookRate * frameSeconds,
      -mouseDy_ * kMouseAxisPerPixel - DeadZone(stick_[3]) * kStickLookRate * frameSeconds,
  };
  static constexpr std::array<const char*, 4> names{"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
  // The on-screen stick and look area write the same axes: the devices only write while they are
  // in use, and once more to let go, so an idle keyboard never overrides a finger.
  for (size_t i = 0; i < axes.size(); ++i) {
    if (axes[i] != 0.0f || written_[i] != 0.0f) input.SetAxis(names[i], axes[i]);
    written_[i] = axes[i];
  }
  mouseDx_ = mouseDy_ = 0.0f;
}

void SdlInput::SyncCursor(const Input& input, bool gameClockStopped) {
  const bool locked = input.cursorLockState() == CursorLockMode::Locked && !gameClockStopped;
  const int want = locked ? 1 : 0;
  if (want != lockApplied_) {
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (!locked && lockApplied_ == 1) {
      if (SDL_Window* window = SDL_GetMouseFocus()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_WarpMouseInWindow(window, w / 2, h / 2);
      }
    }
    lockApplied_ = want;
  }
  if (!locked) SDL_ShowCursor(input.cursorVisible() || gameClockStopped ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace lb::frontend
