/*
 * Builds up a list of triangles from simple shapes. The shape methods work out corner points and
 * hand them on, boxes, lines and arcs through AddQuad and discs directly, until AddTriangle
 * appends three vertices with one shared alpha. Calls add to the end of the list, so shapes keep
 * the order they were added in until Clear empties it.
 */
#include "platform/widgets/VectorShape.h"

#include <algorithm>
#include <cmath>

namespace lb {

void VectorShape::Reflect(ComponentTypeBuilder<VectorShape>& b) {
  b.Field<Color>("color", &VectorShape::color);
  b.Field<bool>("raycastTarget", &VectorShape::raycastTarget);
  b.Copied(&VectorShape::triangles_);
}

void VectorShape::AddTriangle(const Vector2& a, const Vector2& b, const Vector2& c, float alpha) {
  triangles_.push_back({a, alpha});
  triangles_.push_back({b, alpha});
  triangles_.push_back({c, alpha});
}

void VectorShape::AddQuad(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, float alpha) {
  // The cut runs from a to c, so corners given out of order would fold the quad over itself.
  AddTriangle(a, b, c, alpha);
  AddTriangle(a, c, d, alpha);
}

void VectorShape::AddDisc(const Vector2& centre, float radius, float alpha, int segments) {
  // Fewer than three slices enclose no area.
  segments = std::max(segments, 3);
  constexpr float kTurn = 6.2831853f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTurn * static_cast<float>(i) / static_cast<float>(segments);
    // Slice i ends on the same expression slice i + 1 starts with, so neighbours meet exactly.
    const float a1 = kTurn * static_cast<float>(i + 1) / static_cast<float>(segments);
    AddTriangle(centre, centre + Vector2(std::cos(a0), std::sin(a0)) * radius,
                centre + Vector2(std::cos(a1), std::sin(a1)) * radius, alpha);
  }
}

void VectorShape::AddArc(const Vector2& centre, float inner, float outer, float from, float to, float alpha,
                         int segments) {
  segments = std::max(segments, 1);
  for (int i = 0; i < segments; ++i) {
    const float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    AddQuad(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner, alpha);
  }
}

void VectorShape::AddRing(const Vector2& centre, float inner, float outer, float alpha, int segments) {
  AddArc(centre, inner, outer, 0.0f, 6.2831853f, alpha, segments);
}

void VectorShape::AddLine(const Vector2& a, const Vector2& b, float width, float alpha) {
  Vector2 along = b - a;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Equal points give no direction, and the division below would be by zero.
  if (length <= 0.0f) return;
  // Half the width along the stroke, used past both ends and, turned by 90 degrees, to the sides.
  // From (0,0) to (1,0) with width 0.2 the box runs from (-0.1,-0.1) to (1.1,0.1).
  along = along * (0.5f * width / length);
  const Vector2 side(-along.y, along.x);
  AddQuad(a - along - side, b + along - side, b + along + side, a - along + side, alpha);
}

void VectorShape::AddBox(const Vector2& min, const Vector2& max, float alpha) {
  AddQuad(min, {max.x, min.y}, max, {min.x, max.y}, alpha);
}

}  // namespace lb
