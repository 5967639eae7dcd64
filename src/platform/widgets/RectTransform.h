#pragma once
// Layout rectangle of a widget, relative to its parent's rectangle (the nearest ancestor with a
// RectTransform; the root canvas's rectangle is the whole screen). Anchors are fractions of the
// parent rectangle (0..1, (0,0) bottom-left); `sizeDelta` is what the rectangle is larger than the
// anchor span; `anchoredPosition` moves the pivot from the anchor reference point; `pivot` is a
// fraction of the own rectangle. All lengths are canvas units: screen pixels divided by the
// canvas's scale factor.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Vector2.h"
#include "platform/widgets/Rect.h"

namespace lb {

class Canvas;

class RectTransform : public Component {
  LB_COMPONENT(RectTransform)

 public:
  static void Reflect(ComponentTypeBuilder<RectTransform>& b);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // Stretches over the whole parent rectangle (anchors 0..1, no size delta, no offset).
  void StretchToParent();
  // Fixed size at a point of the parent (both anchors at `anchor`, pivot `anchor`).
  void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);

  // The root canvas this widget draws under (null when none).
  Canvas* canvas() const;
  // The parent layout rectangle (null for a root or when the parent has none).
  RectTransform* parentRect() const;

  // This rectangle inside a parent rectangle, both in canvas units.
  Rect ComputeRect(const Rect& parent) const;
  // The rectangle in screen pixels for a screen of `screenSize` pixels.
  Rect GetScreenRect(const Vector2& screenSize) const;
  // The rectangle in canvas units, relative to the canvas's bottom-left corner.
  Rect GetCanvasRect(const Vector2& screenSize) const;
  // Moves the widget so that its pivot lands on `screenPoint` (pixels); used to make a dragged
  // widget follow the pointer.
  void SetScreenPosition(const Vector2& screenPoint, const Vector2& screenSize);
};

}  // namespace lb
