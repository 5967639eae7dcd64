/*
 * Turns finger events into stick deflection, look motion and key states. Layout places the
 * controls; a finger going down claims a slot and a role in Handle, and keeps that role until it
 * lifts, wherever it slides. Deflection stays readable between events, while look motion adds up
 * until TakeLook collects it. Positions are in pixels with y running upwards, for hit tests and
 * drawing alike.
 */
#include "frontend/TouchControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "frontend/GpuCache.h"
#include "frontend/WidgetRenderer.h"
#include "platform/input/Input.h"

namespace lb::frontend {

// Sizes follow the shorter side, so they hold in either orientation: 1920 x 1080 gives a stick
// radius of 151.2 centred at 226.8 from both edges. The rectangles follow the order of buttons_.
void TouchControls::Layout(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  const float unit = static_cast<float>(std::min(width_, height_));
  stickRadius_ = unit * 0.14f;
  stickX_ = stickRadius_ * 1.5f;
  stickY_ = stickRadius_ * 1.5f;
  const float size = unit * 0.13f, gap = unit * 0.03f;
  const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
  // Action buttons in a 2 x 2 block at the bottom-right; items and pause at the top-right.
  buttons_[0].rect = {w - gap - size, gap + size + gap, size, size};
  buttons_[1].rect = {w - 2 * (gap + size), gap + size + gap, size, size};
  buttons_[2].rect = {w - gap - size, gap, size, size};
  buttons_[3].rect = {w - 2 * (gap + size), gap, size, size};
  buttons_[4].rect = {w - 2 * (gap + size), h - gap - size * 0.6f, size, size * 0.6f};
  buttons_[5].rect = {w - gap - size, h - gap - size * 0.6f, size, size * 0.6f};
}

// A negative id marks a free slot. Returns null when the finger is unknown and `create` is false,
// or when all the slots are taken.
TouchControls::Finger* TouchControls::FingerSlot(std::int64_t id, bool create) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  if (!create) return nullptr;
  for (Finger& f : fingers_) {
    if (f.id < 0) {
      f = Finger{};
      f.id = id;
      return &f;
    }
  }
  return nullptr;
}

bool TouchControls::Handle(const SDL_Event& e, Input& input, float& x, float& y) {
  x = e.tfinger.x * static_cast<float>(width_);
  // SDL reports 0..1 from the top, so 0.25 on a 1080-pixel screen becomes 810 from the bottom.
  y = (1.0f - e.tfinger.y) * static_cast<float>(height_);
  const std::int64_t id = static_cast<std::int64_t>(e.tfinger.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    touched_ = true;
    Finger* f = FingerSlot(id, true);
    if (!f) return false;
    f->lastX = x;
    f->lastY = y;
    // Buttons are tested first because they lie in the look half, which would otherwise swallow
    // their presses.
    for (size_t i = 0; i < buttons_.size(); ++i) {
      if (buttons_[i].rect.Contains({x, y})) {
        f->role = Role::Button;
        f->button = static_cast<int>(i);
        buttons_[i].held = true;
        input.SetKeyState(buttons_[i].key, true);
        return true;
      }
    }
    const float dx = x - stickX_, dy = y - stickY_;
    // Comparing squares with a factor of 2 accepts touches out to about 1.41 radii, a little
    // beyond the ring.
    if (dx * dx + dy * dy < stickRadius_ * stickRadius_ * 2.0f) {
      f->role = Role::Stick;
    } else if (x > static_cast<float>(width_) * 0.5f) {
      f->role = Role::Look;
    } else {
      f->id = -1;  // not ours: the widgets get it
      return false;
    }
  }
  // A new press continues here too, so the stick deflects at once. A finger whose slot was given
  // up is not found, and its later events go to the widgets as well.
  Finger* f = FingerSlot(id, false);
  if (!f) return false;
  if (f->role == Role::Stick) {
    const float dx = (x - stickX_) / stickRadius_, dy = (y - stickY_) / stickRadius_;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Limits the length to 1 but keeps the direction: (1.2, 1.6) has length 2 and becomes (0.6,
    // 0.8).
    const float k = len > 1.0f ? 1.0f / len : 1.0f;
    moveX_ = dx * k;
    moveY_ = dy * k;
  } else if (f->role == Role::Look && e.type == SDL_FINGERMOTION) {
    lookX_ += (x - f->lastX) * kLookAxisPerPixel;
    lookY_ += (y - f->lastY) * kLookAxisPerPixel;
  }
  f->lastX = x;
  f->lastY = y;
  if (e.type == SDL_FINGERUP) {
    // Must follow the stick update above, which also ran for this lift and would leave the last
    // deflection in place.
    if (f->role == Role::Stick) moveX_ = moveY_ = 0.0f;
    if (f->role == Role::Button) {
      // Uses the index stored at the press, so a finger that slid off still releases the key it
      // pressed.
      buttons_[static_cast<size_t>(f->button)].held = false;
      input.SetKeyState(buttons_[static_cast<size_t>(f->button)].key, false);
    }
    f->id = -1;
  }
  return true;
}

void TouchControls::Draw(WidgetRenderer& r, GpuCache& cache) const {
  if (!visible()) return;
  const unsigned ring = cache.Recipe("ring", 128);
  const unsigned disc = cache.Recipe("circle", 128);
  r.AddRect({stickX_ - stickRadius_, stickY_ - stickRadius_, stickRadius_ * 2, stickRadius_ * 2},
            Color(1, 1, 1, 0.35f), ring);
  const float knob = stickRadius_ * 0.45f;
  // The deflection is at most 1, so the knob's centre stays on or inside the ring.
  const float kx = stickX_ + moveX_ * stickRadius_, ky = stickY_ + moveY_ * stickRadius_;
  r.AddRect({kx - knob, ky - knob, knob * 2, knob * 2}, Color(1, 1, 1, 0.45f), disc);
  for (const ButtonSpot& b : buttons_) {
    r.AddRect(b.rect, b.held ? Color(1, 1, 1, 0.5f) : Color(0.1f, 0.1f, 0.12f, 0.45f));
    r.AddText(b.label, b.rect, b.rect.height * 0.28f, Color(1, 1, 1, 0.8f), TextAnchor::MiddleCenter, false);
  }
}

}  // namespace lb::frontend
