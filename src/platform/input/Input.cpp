/*
 * Collects key, button, axis, pointer, scroll and finger input as it arrives and turns it into the
 * stable state that a frame's queries read. Writers record edges in a Control or queue finger
 * events; OnFrameBegin then latches those into per-frame values, so it has to run before the
 * frame's readers. Changed keys are kept in a list to avoid scanning the whole key table, while
 * named buttons are latched in full. Queries combine the latched controls with the routes and
 * aliases held in routing_.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace lb {

void Input::Control::Set(bool isDown) {
  // A repeated state, such as a key-repeat event, must not record a second edge.
  if (isDown == raw) return;
  if (isDown) {
    pressedSinceLatch = true;
  } else {
    releasedSinceLatch = true;
  }
  raw = isDown;
}

void Input::Control::ScriptRelease() {
  if (raw) {
    Set(false);
  } else if (!pressedSinceLatch) {
    // Reached when there is neither a held state nor a fresh press. After an unlatched tap nothing
    // is marked, because the tap produces its own "up" one frame later.
    liftedWhileUp = true;
  }
}

void Input::Control::Latch() {
  const bool wasHeld = held;
  const bool pressed = pressedSinceLatch;
  bool released = releasedSinceLatch;
  const bool lifted = liftedWhileUp;
  // Cleared before the early return below, so both paths leave the flags ready for the next
  // interval.
  pressedSinceLatch = false;
  releasedSinceLatch = false;
  liftedWhileUp = false;
  if (releaseNextFrame) {
    releaseNextFrame = false;
    // The frame after a tap: held is still true from the frame that showed it, so this makes up
    // read true as held falls back to raw.
    released = true;
  }
  if (pressed && !raw) {
    // Pressed and released again before any frame saw it: show it held for this one frame.
    held = true;
    down = true;
    // A control that was held, let go and tapped again between two frames reads held, down and up
    // together.
    up = wasHeld && released;
    releaseNextFrame = true;
    return;
  }
  held = raw;
  down = pressed;
  // A release followed by a new press before the latch gives down and up in one frame with held
  // still true. A scripted lift counts only if no press has followed it.
  up = (wasHeld && released) || (lifted && !held);
}

Input::Input(Engine&) {
  // Room for names before the tables must rehash, not a limit on how many there can be.
  buttons_.reserve(64);
  axes_.reserve(32);
}

void Input::Count(const Control& c) {
  if (c.held) ++heldCount_;
  if (c.down) ++downCount_;
}

void Input::OnFrameBegin() {
  // Only keys written since the last latch, or still showing a press or release, can change
  // when latched; every other key latches to what it already reads.
  downCount_ = 0;
  // The list is compacted in place: kept never passes i, so no unread entry is overwritten.
  size_t kept = 0;
  for (size_t i = 0; i < changedKeyCount_; ++i) {
    const std::uint16_t key = changedKeys_[i];
    Control& c = keys_[key];
    // Taking the old held state out and adding the new one keeps heldKeys_ right without a scan. A
    // key held for many frames leaves the list after its second latch but stays counted.
    heldKeys_ -= c.held ? 1 : 0;
    c.Latch();
    heldKeys_ += c.held ? 1 : 0;
    if (c.down) ++downCount_;
    if (c.down || c.up || c.releaseNextFrame) {
      changedKeys_[kept++] = key;  // the next latch ends this frame's press or release
    } else {
      // Lets KeySlotForWrite list the key again at its next change.
      keyChanged_[key] = false;
    }
  }
  changedKeyCount_ = kept;
  // Starts from the keys; Count adds the named buttons to both totals below.
  heldCount_ = heldKeys_;
  for (auto& [name, c] : buttons_) {
    c.Latch();
    Count(c);
  }
  scrollDelta_ = pendingScroll_;
  pendingScroll_ = 0.0f;
  touchBegan_ = touchRoseSinceLatch_;
  touchRoseSinceLatch_ = false;
  // Copies just the queued events. Older entries past frameFingerCount_ remain in the array but
  // lie outside the span that fingerEvents returns.
  std::copy_n(pendingFingers_.begin(), pendingFingerCount_, frameFingers_.begin());
  frameFingerCount_ = pendingFingerCount_;
  pendingFingerCount_ = 0;
}

bool Input::AddFingerEvent(int sourceId, TouchPhase phase, const Vector2& position, bool overWidget) {
  int finger = -1;
  for (int i = 0; i < MaxFingers; ++i)
    if (fingerSource_[static_cast<std::size_t>(i)] == sourceId) finger = i;
  // Queued events plus fingers down never exceed kMaxFingerEvents, which reserves a slot for each
  // Ended. A Began needs two slots, its own and its later Ended: with 3 fingers down it is
  // accepted up to 91 queued events, since 91 + 3 + 2 = 96.
  if (phase == TouchPhase::Began) {
    if (finger >= 0) return false;  // already down: a repeated down is noise
    // Keep room for the Ended of every finger already down.
    if (pendingFingerCount_ + static_cast<std::size_t>(fingersDown_) + 2 > kMaxFingerEvents) return false;
    for (int i = 0; i < MaxFingers && finger < 0; ++i)
      if (fingerSource_[static_cast<std::size_t>(i)] < 0) finger = i;
    if (finger < 0) return false;  // every finger number taken
    fingerSource_[static_cast<std::size_t>(finger)] = sourceId;
    ++fingersDown_;
    // The count already includes this finger, so 1 means no other was down. When the primary lifts
    // while others stay, none of them takes over.
    if (primaryFinger_ < 0 && fingersDown_ == 1) primaryFinger_ = finger;
    SetTouchCount(fingersDown_);
  } else if (finger < 0) {
    return false;
  }
  // Read before an Ended clears primaryFinger_, so the primary finger's own lift still returns
  // true.
  const bool primary = finger == primaryFinger_;
  if (phase == TouchPhase::Moved) {
    // Merge with this finger's last queued event when that was a move too.
    for (std::size_t i = pendingFingerCount_; i-- > 0;) {
      FingerEvent& last = pendingFingers_[i];
      if (last.finger != finger) continue;
      if (last.phase == TouchPhase::Moved) {
        last.position = position;
        return primary;
      }
      // The newest event of this finger is not a move, so the new position needs its own entry;
      // overwriting a Began would shift where the finger landed.
      break;
    }
    // A move is dropped once only the reserved slots are left. An Ended skips this test because
    // its slot was set aside.
    if (pendingFingerCount_ + static_cast<std::size_t>(fingersDown_) >= kMaxFingerEvents) return primary;
  }
  pendingFingers_[pendingFingerCount_++] = {finger, phase, position, overWidget};
  if (phase == TouchPhase::Ended) {
    // Frees the number for reuse at once, so one frame's queue can hold an Ended and then a Began
    // with the same finger number.
    fingerSource_[static_cast<std::size_t>(finger)] = -1;
    --fingersDown_;
    if (finger == primaryFinger_) primaryFinger_ = -1;
    SetTouchCount(fingersDown_);
  }
  return primary;
}

bool Input::IsKnownKeyName(std::string_view name) {
  KeyCode ignored;
  return ParseKeyCode(name, ignored);
}

void Input::Apply(const InputEvent& event) {
  // Counts each event passed in, including kinds ignored here and keys with unknown names.
  ++applied_;
  switch (event.kind) {
    case InputEvent::Kind::Axis:
      SetAxis(event.name, event.value);
      break;
    case InputEvent::Kind::Button:
      if (event.down) {
        SetButtonState(event.name, true);
      } else {
        ButtonSlotForWrite(event.name).ScriptRelease();
      }
      break;
    case InputEvent::Kind::Tap:
      TapButton(event.name);
      break;
    case InputEvent::Kind::Key: {
      KeyCode key;
      if (!ParseKeyCode(event.name, key)) {
        Log::Error("Input: unknown key name \"" + event.name + "\" (script line " + std::to_string(event.line) + ")");
        break;
      }
      if (event.down) {
        SetKeyState(key, true);
      } else if (Control* c = KeySlotForWrite(key)) {
        // The slot must come from KeySlotForWrite: a lift marked on an unlisted key would not be
        // latched at the next frame start.
        c->ScriptRelease();
      }
      break;
    }
    case InputEvent::Kind::Pointer:
      SetPointer(event.x, event.y);
      break;
    case InputEvent::Kind::Touch:    // the runner feeds fingers itself (TouchFeed): it also decides
                                     // which widget a finger lands on
    case InputEvent::Kind::Console:  // a command line, run by the runner's console, not input
      break;
  }
}

Input::Control* Input::KeySlot(KeyCode key) {
  // None is not a key: a binding set to None never reads as pressed.
  if (key == KeyCode::None || !IsKeyCode(key)) return nullptr;
  return &keys_[static_cast<std::size_t>(key)];
}

// The cast is sound because the non-const overload changes nothing itself.
const Input::Control* Input::KeySlot(KeyCode key) const { return const_cast<Input*>(this)->KeySlot(key); }

Input::Control* Input::KeySlotForWrite(KeyCode key) {
  Control* c = KeySlot(key);
  if (!c) return nullptr;
  const auto index = static_cast<std::size_t>(key);
  // Listing a key once per interval is what lets changedKeys_ manage with one entry per key code.
  if (!keyChanged_[index]) {
    keyChanged_[index] = true;
    changedKeys_[changedKeyCount_++] = static_cast<std::uint16_t>(index);
  }
  return c;
}

const Input::Control* Input::ButtonSlot(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

Input::Control& Input::ButtonSlotForWrite(std::string_view name) {
  auto it = buttons_.find(name);
  // The lookup works on the string_view directly; a std::string is built only for a new name.
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Control{}).first;
  return it->second;
}

void Input::SetKeyState(KeyCode key, bool down) {
  if (Control* c = KeySlotForWrite(key)) c->Set(down);
}

void Input::SetButtonState(std::string_view name, bool down) { ButtonSlotForWrite(name).Set(down); }

void Input::TapKey(KeyCode key) {
  if (Control* c = KeySlotForWrite(key)) {
    c->Set(true);
    c->Set(false);
  }
}

void Input::TapButton(std::string_view name) {
  Control& c = ButtonSlotForWrite(name);
  c.Set(true);
  c.Set(false);
}

void Input::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    axes_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

void Input::SetPointer(float x, float y) { pointer_ = {x, y}; }

void Input::AddScroll(float amount) { pendingScroll_ += amount; }

void Input::SetTouchCount(int count) {
  if (count < 0) count = 0;
  // Only a rise sets the flag, and a later drop does not clear it, so a touch that begins and ends
  // between frames is still reported.
  if (count > touchCount_) touchRoseSinceLatch_ = true;
  touchCount_ = count;
}

float Input::RawAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

float Input::GetAxis(std::string_view name) const {
  float value = RawAxis(name);
  if (name == ScrollAxis) value += scrollDelta_;
  bool routed = false;
  for (const InputRouting::AxisRoute& route : routing_.axisRoutes()) {
    if (route.axis != name) continue;
    routed = true;
    if (GetKey(route.positive)) value += 1.0f;
    if (GetKey(route.negative)) value -= 1.0f;
    // The raw axis is read as set (a route onto its own name would count it twice).
    if (!route.rawAxis.empty() && route.rawAxis != name) value += RawAxis(route.rawAxis);
  }
  // A stick at 0.6 plus a held positive key makes 1.6 and reads 1. Unrouted axes stay unclamped,
  // so look deltas and scroll can exceed 1.
  return routed ? std::clamp(value, -1.0f, 1.0f) : value;
}

bool Input::ReadsKey(KeyCode key, bool Control::*state) const {
  // Alias lookup goes one step: an alias of the alias is not followed. The two keys are tested
  // separately, so releasing one while the other stays held reads as up and held together.
  return Reads(KeySlot(key), state) || Reads(KeySlot(routing_.AliasOf(key)), state);
}

bool Input::ReadsButton(std::string_view name, bool Control::*state) const {
  if (Reads(ButtonSlot(name), state)) return true;
  for (const InputRouting::ButtonRoute& route : routing_.buttonRoutes()) {
    // Going through ReadsKey means a gamepad button aliased onto the routed key also drives this
    // named button.
    if (route.button == name && ReadsKey(route.key, state)) return true;
  }
  return false;
}

bool Input::GetButton(std::string_view name) const { return ReadsButton(name, &Control::held); }
bool Input::GetButtonDown(std::string_view name) const { return ReadsButton(name, &Control::down); }
bool Input::GetButtonUp(std::string_view name) const { return ReadsButton(name, &Control::up); }
bool Input::GetKey(KeyCode key) const { return ReadsKey(key, &Control::held); }
bool Input::GetKeyDown(KeyCode key) const { return ReadsKey(key, &Control::down); }
bool Input::GetKeyUp(KeyCode key) const { return ReadsKey(key, &Control::up); }
bool Input::GetKeyDownRaw(KeyCode key) const { return Reads(KeySlot(key), &Control::down); }

KeyCode Input::FirstKeyDown() const {
  // A quick exit for quiet frames. The count includes named buttons, so a nonzero value can still
  // end in None after the scan.
  if (downCount_ == 0) return KeyCode::None;
  for (KeyCode key : AllKeyCodes()) {
    if (GetKeyDownRaw(key)) return key;
  }
  return KeyCode::None;
}

}  // namespace lb
