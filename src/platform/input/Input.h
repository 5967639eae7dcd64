#pragma once
// The touch-input layer: named axes and buttons of the on-screen sticks and buttons, key codes
// (raised by a keyboard, a gamepad or on-screen buttons mapped to keys), pointer, scroll, touches
// and the cursor. Every source feeds the same state through the public setters; the headless
// runner feeds script events through Apply().
//
// Frame semantics. Key and button changes are latched at the start of each frame (OnFrameBegin,
// before any component step): a press raised before the frame begins reads as held and "down
// this frame" for that whole frame; a release reads as "up this frame" for one frame. A press and
// release that both happen between two frames (a tap) is never lost: the control is held and
// down for exactly one frame and up on the next. Changes made during a frame are seen from the
// next frame. Axes, pointer, touch count and cursor state are plain values, visible at once.
//
// Devices report raw key codes (keyboard, mouse and gamepad buttons) and raw axes; the routing
// tables (InputRouting, filled by the game's input bindings) decide which keys also drive the
// named buttons and axes of the touch controls ("Sprint", "Vertical", ...) and which gamepad
// button also reads as a bound key. Named buttons and axes read the touch controls and their
// routed keys together.
//
// Queries never allocate, and latching a frame does not either; the first use of a new button or
// axis name allocates its slot once.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputRouting.h"
#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"

namespace lb {

class Engine;

// How the pointer is held: free, locked to the window centre (look mode) or kept inside the window.
enum class CursorLockMode { None, Locked, Confined };

// One thing a finger did between two frames. `finger` is the layer's own small number for the
// finger (0..Input::MaxFingers-1, reused once lifted); `overWidget` tells, for a Began, that the
// finger landed on a menu widget the pointer dispatch serves, so the touch controls leave it alone.
struct FingerEvent {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // screen pixels, origin bottom-left
  bool overWidget = false;
};

class Input : public EngineSystem {
 public:
  // The axis on which scrolling is reported (see AddScroll).
  static constexpr std::string_view ScrollAxis = "Mouse ScrollWheel";
  // The look axes: the mouse motion of the frame (windowed), the touch look area, scripts.
  static constexpr std::string_view MouseX = "Mouse X";
  static constexpr std::string_view MouseY = "Mouse Y";
  // Raw gamepad axes as a front end sets them each frame, dead zone already applied: sticks -1..1
  // with right and forward (up) positive, triggers 0..1. Scripts may set them too.
  static constexpr std::string_view JoystickLeftX = "Joystick Left X";
  static constexpr std::string_view JoystickLeftY = "Joystick Left Y";
  static constexpr std::string_view JoystickRightX = "Joystick Right X";
  static constexpr std::string_view JoystickRightY = "Joystick Right Y";
  static constexpr std::string_view JoystickLeftTrigger = "Joystick Left Trigger";
  static constexpr std::string_view JoystickRightTrigger = "Joystick Right Trigger";

  explicit Input(Engine& engine);  // the engine steps it; input keeps no reference to it
  int Order() const override { return -100; }
  void OnFrameBegin() override;

  // --- script events (headless runner): axis, button, tap, key, pointer ---
  // A key event with an unknown key name logs an error and is ignored; use IsKnownKeyName to
  // reject such scripts up front. Button and axis names are free-form.
  void Apply(const InputEvent& event);
  int appliedEvents() const { return applied_; }
  static bool IsKnownKeyName(std::string_view name);

  // --- feeding (backends, on-screen controls, tests) ---
  void SetKeyState(KeyCode key, bool down);
  void SetButtonState(std::string_view name, bool down);
  // A press and release in one call: held and down for one frame, up on the next.
  void TapKey(KeyCode key);
  void TapButton(std::string_view name);
  // Held until changed. Sticks give -1..1; look axes carry a per-frame delta the backend sets each
  // frame (and sets back to 0 when the motion stops).
  void SetAxis(std::string_view name, float value);
  // Pointer position in screen pixels, origin at the bottom-left corner.
  void SetPointer(float x, float y);
  // Scroll amount (positive away from the user). Amounts added between two frames are summed and
  // reported for exactly one frame, through scrollDelta() and added onto the ScrollAxis axis.
  void AddScroll(float amount);
  // Number of fingers on the touch screen. A rise in the count counts as a touch begun.
  void SetTouchCount(int count);
  // --- fingers (multi-touch) ---
  // A finger event from a touch screen or a script, keyed by the source's finger id (any int).
  // Events are queued and read for exactly one frame, in order, from the next frame start
  // (fingerEvents); moves of one finger between two frames are merged into the last. A Began for a
  // finger already down, or any event for a finger not down, is ignored; an eleventh finger is
  // ignored until one lifts. The touch count follows the fingers down. Returns true when the
  // finger is the primary one: the first finger down while none was, which the menus follow as
  // their pointer until it lifts.
  static constexpr int MaxFingers = 10;
  bool AddFingerEvent(int sourceId, TouchPhase phase, const Vector2& position, bool overWidget = false);
  // This frame's finger events (empty span when none).
  std::span<const FingerEvent> fingerEvents() const { return {frameFingers_.data(), frameFingerCount_}; }
  // The primary finger's number, -1 while no finger is down.
  int primaryFinger() const { return primaryFinger_; }
  int fingersDown() const { return fingersDown_; }
  // Pixels per inch of the display the game is shown on, as the front end reports it; 0 when no
  // front end has (headless), and the touch controls then assume a phone.
  void SetDisplayDpi(float dpi) { displayDpi_ = dpi > 0.0f ? dpi : 0.0f; }
  float displayDpi() const { return displayDpi_; }
  // Whether the on-screen touch controls should be shown: true on phones and headless (default);
  // a desktop front end clears it until a finger touches the screen.
  void SetTouchControlsWanted(bool wanted) { touchControlsWanted_ = wanted; }
  void SetCursorLockState(CursorLockMode mode) { cursorLockState_ = mode; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  // --- routing of keys onto named buttons and axes, and gamepad aliases (see InputRouting) ---
  InputRouting& routing() { return routing_; }
  const InputRouting& routing() const { return routing_; }

  // --- axes ---
  // The value last set, plus this frame's scroll on ScrollAxis; 0 for a name never set. An axis
  // with routes adds its routed keys (+1 / -1 while held) and raw axes, clamped to -1..1. No
  // smoothing is applied here: sticks report final values, and keys step, so GetAxis and
  // GetAxisRaw give the same value.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const { return GetAxis(name); }

  // --- named buttons (false for a name never set): the touch button or any key routed to it ---
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // --- key codes: the key itself or the key code aliased onto it ---
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  // The key's own press, without its alias: a gamepad button pressed while rebinding reads as
  // itself, not as the key it stands for.
  bool GetKeyDownRaw(KeyCode key) const;
  // Any key or named button held / gone down this frame.
  bool anyKey() const { return heldCount_ > 0; }
  bool anyKeyDown() const { return downCount_ > 0; }
  // The lowest key code whose own press went down this frame, None when no key did (key rebinding).
  KeyCode FirstKeyDown() const;

  // --- touches, pointer, scroll, cursor ---
  int touchCount() const { return touchCount_; }
  bool touchControlsWanted() const { return touchControlsWanted_; }
  // A finger touched down this frame.
  bool touchBegan() const { return touchBegan_; }
  // Any key, button or touch held (the "press anything to continue" check).
  bool anyKeyOrTouch() const { return anyKey() || touchCount_ > 0 || touchBegan_; }
  Vector3 mousePosition() const { return {pointer_.x, pointer_.y, 0.0f}; }
  Vector2 pointer() const { return pointer_; }
  float scrollDelta() const { return scrollDelta_; }
  CursorLockMode cursorLockState() const { return cursorLockState_; }
  bool cursorVisible() const { return cursorVisible_; }

 private:
  // One key or button. `raw` is the source's state; the rest is what this frame reads.
  struct Control {
    bool raw = false;
    bool pressedSinceLatch = false;
    bool releasedSinceLatch = false;
    bool releaseNextFrame = false;  // a tap that was shown held for one frame ends next frame
    bool liftedWhileUp = false;     // a scripted release of a control that was not held
    bool held = false;
    bool down = false;
    bool up = false;
    void Set(bool isDown);
    // A scripted "up": releases a held control, or, when it was not held, still reads as
    // "went up" for one frame, so a script can answer a screen that waits for a release.
    void ScriptRelease();
    void Latch();
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ButtonMap = std::unordered_map<std::string, Control, NameHash, std::equal_to<>>;
  using AxisMap = std::unordered_map<std::string, float, NameHash, std::equal_to<>>;

  Control* KeySlot(KeyCode key);
  const Control* KeySlot(KeyCode key) const;
  // The key's slot for a change: the key is latched at the next frame start.
  Control* KeySlotForWrite(KeyCode key);
  const Control* ButtonSlot(std::string_view name) const;
  Control& ButtonSlotForWrite(std::string_view name);
  // `state` of a control that may not exist (an unknown button or key reads as false).
  static bool Reads(const Control* c, bool Control::*state) { return c && c->*state; }
  // `state` of the key or of the key code aliased onto it.
  bool ReadsKey(KeyCode key, bool Control::*state) const;
  // `state` of the touch button `name` or of any key routed to it.
  bool ReadsButton(std::string_view name, bool Control::*state) const;
  float RawAxis(std::string_view name) const;
  void Count(const Control& c);

  std::array<Control, KeyCodeLimit> keys_{};
  // Keys to latch at the next frame start, each once (keyChanged_), and how many are held.
  std::array<std::uint16_t, KeyCodeLimit> changedKeys_{};
  std::array<bool, KeyCodeLimit> keyChanged_{};
  std::size_t changedKeyCount_ = 0;
  int heldKeys_ = 0;
  ButtonMap buttons_;
  AxisMap axes_;
  Vector2 pointer_;
  float pendingScroll_ = 0.0f;
  float scrollDelta_ = 0.0f;
  int touchCount_ = 0;
  bool touchControlsWanted_ = true;
  bool touchRoseSinceLatch_ = false;
  bool touchBegan_ = false;
  CursorLockMode cursorLockState_ = CursorLockMode::None;
  bool cursorVisible_ = true;
  // Finger ids of the source for each finger number (-1 when free), the events queued since the
  // last frame start, and this frame's. Room is kept for every finger's Ended, so a finger that
  // went down always comes up.
  static constexpr std::size_t kMaxFingerEvents = 96;
  std::array<int, MaxFingers> fingerSource_ = MakeFreeFingers();
  static constexpr std::array<int, MaxFingers> MakeFreeFingers() {
    std::array<int, MaxFingers> a{};
    a.fill(-1);
    return a;
  }
  std::array<FingerEvent, kMaxFingerEvents> pendingFingers_{};
  std::array<FingerEvent, kMaxFingerEvents> frameFingers_{};
  std::size_t pendingFingerCount_ = 0, frameFingerCount_ = 0;
  int primaryFinger_ = -1;
  int fingersDown_ = 0;
  float displayDpi_ = 0.0f;
  InputRouting routing_;
  int heldCount_ = 0;
  int downCount_ = 0;
  int applied_ = 0;
};

}  // namespace lb
