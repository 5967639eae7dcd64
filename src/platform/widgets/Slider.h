#pragma once
// A value between minValue and maxValue set by dragging along the widget's width (or by code).
// Values are clamped to the range and rounded with `wholeNumbers`; onValueChanged is called only
// when the stored value actually changes. The optional fill and handle rectangles are laid out
// from the normalized value (fill anchors 0..v, handle anchored at v).
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/WidgetEvent.h"

namespace lb {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
  LB_COMPONENT(Slider)

 public:
  static void Reflect(ComponentTypeBuilder<Slider>& b);
  Slider() = default;

  WidgetEvent<float> onValueChanged;  // listeners are not cloned
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or rounding re-clamps the value (and notifies when it changes).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 across the range (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  float Constrain(float v) const;
  void Store(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screenPoint);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace lb
