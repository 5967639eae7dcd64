/*
 * Converts pointer events into values on two named input axes. A press stores the origin and sets
 * active_, drags write the axes while it is set, and release or disabling zeroes them and clears
 * it. Look mode also needs LateUpdate, which notices a frame that brought no drag event.
 */
#include "ui/TouchStick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

void TouchStick::Reflect(lb::ComponentTypeBuilder<TouchStick>& b) {
  b.Field("horizontalAxis", &TouchStick::horizontalAxis);
  b.Field("verticalAxis", &TouchStick::verticalAxis);
  b.Field("radius", &TouchStick::radius);
  b.Field("lookArea", &TouchStick::lookArea);
  b.Field("lookScale", &TouchStick::lookScale);
}

void TouchStick::SetAxes(float x, float y) {
  lb::Input& input = engine().Get<lb::Input>();
  input.SetAxis(horizontalAxis, x);
  input.SetAxis(verticalAxis, y);
}

void TouchStick::OnPointerDown(lb::PointerEventData& e) {
  origin_ = e.position;
  active_ = true;
}

void TouchStick::OnBeginDrag(lb::PointerEventData& e) { OnDrag(e); }

void TouchStick::OnDrag(lb::PointerEventData& e) {
  if (!active_) return;
  if (lookArea) {
    SetAxes(e.delta.x * lookScale, e.delta.y * lookScale);
    movedThisFrame_ = true;
    return;
  }
  // A radius of zero or less would divide by zero or reverse the stick, so it counts as one pixel.
  // With radius 80, an offset of 40 gives 0.5 and an offset of 200 is clamped to 1.
  const float r = radius > 0.0f ? radius : 1.0f;
  SetAxes(std::clamp((e.position.x - origin_.x) / r, -1.0f, 1.0f),
          std::clamp((e.position.y - origin_.y) / r, -1.0f, 1.0f));
}

void TouchStick::OnPointerUp(lb::PointerEventData&) {
  active_ = false;
  SetAxes(0.0f, 0.0f);
}

void TouchStick::LateUpdate() {
  // A look drag reports motion per frame: a resting finger means no motion.
  if (lookArea && active_ && !movedThisFrame_) SetAxes(0.0f, 0.0f);
  movedThisFrame_ = false;
}

void TouchStick::OnDisable() {
  if (active_) SetAxes(0.0f, 0.0f);
  active_ = false;
}
