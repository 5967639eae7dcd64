/*
 * Keeps a number within a range and moves the fill and handle to match. Every setter, and pointer
 * input through the normalized value, ends in Store, which constrains the value, saves it, updates
 * the anchors and then notifies if asked. Presses and drags act while the slider is active and
 * interactable.
 */
#include "platform/widgets/Slider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/WidgetWorld.h"

namespace lb {

void Slider::Reflect(ComponentTypeBuilder<Slider>& b) {
  ReflectSelectable(b);
  b.Field("minValue", &Slider::minValue_);
  b.Field("maxValue", &Slider::maxValue_);
  b.Field("wholeNumbers", &Slider::wholeNumbers_);
  b.Field("value", &Slider::value_);
  b.Field("fillRect", &Slider::fillRect);
  b.Field("handleRect", &Slider::handleRect);
}

float Slider::Constrain(float v) const {
  // The bounds are sorted first, so a minimum above the maximum still clamps.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  // NaN and both infinities fall back to the lower bound, so even plus infinity does not give the
  // maximum.
  if (!std::isfinite(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Store(float v, bool notify) {
  const float constrained = Constrain(v);
  const bool changed = constrained != value_;
  value_ = constrained;
  // Value and visuals are updated before the event, so a listener reading the slider sees the new
  // state.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Store(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Store(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Store(value_, true);
}

void Slider::SetValue(float v) { Store(v, true); }
void Slider::SetValueWithoutNotify(float v) { Store(v, false); }

float Slider::normalizedValue() const {
  // An empty range has no meaningful fraction, so 0 is returned instead of interpolating over a
  // zero width.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t))); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    // Horizontal anchors alone change; the vertical layout of fill and handle is left as set.
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin.x = t;
    handle->anchorMax.x = t;
  }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->GetScreenRect(engine().Get<WidgetWorld>().screenSize());
  if (r.width <= 0.0f) return;
  // With the rectangle at x 100 and width 200, a pointer at 150 gives 0.25: 2.5 on a 0..10 range,
  // or 3 with whole numbers. Points outside are clamped to the ends.
  SetNormalizedValue((screenPoint.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

}  // namespace lb
