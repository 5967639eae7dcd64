#pragma once
// A graphic drawn as flat triangles: vector art made by code (icons, rings, arrows) rather than
// images, sharp at any size. Vertices are in the unit square of the graphic's rectangle (0,0 its
// bottom-left corner, 1,1 its top-right), so the art scales with its RectTransform; each vertex
// carries an alpha factor that multiplies `color`. Building a shape allocates; drawing it does not.
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Vector2.h"
#include "platform/widgets/Graphic.h"

namespace lb {

class VectorShape : public Graphic {
  LB_COMPONENT(VectorShape)

 public:
  struct Vertex {
    Vector2 position;  // unit square of the rectangle
    float alpha = 1.0f;
  };

  static void Reflect(ComponentTypeBuilder<VectorShape>& b);

  VectorShape() { raycastTarget = false; }

  // Three vertices per triangle, drawn in order.
  const std::vector<Vertex>& triangles() const { return triangles_; }
  void Clear() { triangles_.clear(); }

  void AddTriangle(const Vector2& a, const Vector2& b, const Vector2& c, float alpha = 1.0f);
  // Corners in order around the quad.
  void AddQuad(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d, float alpha = 1.0f);
  void AddDisc(const Vector2& centre, float radius, float alpha = 1.0f, int segments = 32);
  // The band between `inner` and `outer` radius from angle `from` to `to` (radians, 0 pointing
  // right, counter-clockwise); a full turn makes a ring.
  void AddArc(const Vector2& centre, float inner, float outer, float from, float to, float alpha = 1.0f,
              int segments = 32);
  void AddRing(const Vector2& centre, float inner, float outer, float alpha = 1.0f, int segments = 40);
  // A stroke `width` wide from `a` to `b` with square ends.
  void AddLine(const Vector2& a, const Vector2& b, float width, float alpha = 1.0f);
  // An axis-aligned box from `min` to `max`.
  void AddBox(const Vector2& min, const Vector2& max, float alpha = 1.0f);

 private:
  std::vector<Vertex> triangles_;
};

}  // namespace lb
