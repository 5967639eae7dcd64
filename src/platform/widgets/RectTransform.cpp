/*
 * Turns anchors, pivot, offset and size delta into rectangles. The root canvas gives a scale
 * factor; the screen size divided by it is the canvas rectangle, which is passed down the chain of
 * parents, one ComputeRect per level, and multiplied by the scale again for screen pixels. Nothing
 * is cached, so a changed field shows in the next call.
 */
#include "platform/widgets/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"

namespace lb {

void RectTransform::Reflect(ComponentTypeBuilder<RectTransform>& b) {
  b.Field("anchorMin", &RectTransform::anchorMin);
  b.Field("anchorMax", &RectTransform::anchorMax);
  b.Field("pivot", &RectTransform::pivot);
  b.Field("anchoredPosition", &RectTransform::anchoredPosition);
  b.Field("sizeDelta", &RectTransform::sizeDelta);
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
  // The pivot equals the anchor, so anchor (1, 1) with position (-10, -10) puts the widget's
  // top-right corner 10 units inside the parent's.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // No early exit: the last match going up is kept, so the outermost enabled canvas wins over
    // nested ones.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
  }
  return found;
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
  const Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  const Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  const Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
  const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  // Example: parent (0, 0, 800, 600), anchors and pivot 0.5, position (10, 0), size delta (100,
  // 40). The reference is (400, 300), the pivot lands on (410, 300) and the result is (360, 280,
  // 100, 40).
  const Vector2 pivotAt = reference + anchoredPosition;
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

namespace {
// The rectangle of `rt` in canvas units; `canvasRect` is the root canvas's own rectangle.
Rect CanvasRectOf(const RectTransform& rt, const Canvas* root, const Rect& canvasRect) {
  // The root canvas fills the screen whatever its own anchors say, and the recursion ends here.
  if (root && &rt.gameObject() == &root->gameObject()) return canvasRect;
  const RectTransform* parent = rt.parentRect();
  const Rect parentRect = parent ? CanvasRectOf(*parent, root, canvasRect) : canvasRect;
  return rt.ComputeRect(parentRect);
}
}  // namespace

Rect RectTransform::GetCanvasRect(const Vector2& screenSize) const {
  const Canvas* root = canvas();
  const float scale = root ? root->ScaleFor(screenSize) : 1.0f;
  return CanvasRectOf(*this, root, {0, 0, screenSize.x / scale, screenSize.y / scale});
}

Rect RectTransform::GetScreenRect(const Vector2& screenSize) const {
  const Canvas* root = canvas();
  const float scale = root ? root->ScaleFor(screenSize) : 1.0f;
  const Rect r = GetCanvasRect(screenSize);
  return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

void RectTransform::SetScreenPosition(const Vector2& screenPoint, const Vector2& screenSize) {
  const Canvas* root = canvas();
  const float scale = root ? root->ScaleFor(screenSize) : 1.0f;
  const Rect canvasRect{0, 0, screenSize.x / scale, screenSize.y / scale};
  const RectTransform* parent = parentRect();
  const Rect p = parent ? CanvasRectOf(*parent, root, canvasRect) : canvasRect;
  const Vector2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  const Vector2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  const Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  // Solves ComputeRect for the offset; the size plays no part because the pivot itself is placed.
  // With scale 2, point (1000, 600) and reference (400, 300) the offset is (100, 0).
  anchoredPosition = screenPoint / scale - reference;
}

}  // namespace lb
