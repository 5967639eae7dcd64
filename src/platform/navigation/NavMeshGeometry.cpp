/*
 * Appends a box as six quads that share no vertices, so each call adds 24 vertices and 36 indices
 * behind what the lists already hold. AppendBox orders the corners and gives every face its
 * outward direction. AppendQuad derives the winding from that direction.
 */
#include "platform/navigation/NavMeshGeometry.h"

namespace lb {

namespace {

// Adds the quad a-b-c-d as two triangles whose normal (by the baker's rule, (b-a) x (c-a))
// points along `outward`.
void AppendQuad(std::vector<Vector3>& vertices, std::vector<int>& indices, const Vector3& a, const Vector3& b,
                const Vector3& c, const Vector3& d, const Vector3& outward) {
  // Read before the insert, so the indices point at the new corners: with 24 vertices present the
  // quad uses 24 to 27.
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  // For the top face, b - a runs along +z and c - a along +x and +z, so the cross product points
  // up and no flip is needed.
  const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f;
  if (!flip) {
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

}  // namespace

void AppendBox(std::vector<Vector3>& vertices, std::vector<int>& indices, const Vector3& min, const Vector3& max) {
  // Sorting per axis lets callers pass any two opposite corners.
  const Vector3 lo = Vector3::Min(min, max);
  const Vector3 hi = Vector3::Max(min, max);
  const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  AppendQuad(vertices, indices, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, Vector3::up());
  AppendQuad(vertices, indices, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, Vector3::down());
  AppendQuad(vertices, indices, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, Vector3::left());
  AppendQuad(vertices, indices, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, Vector3::right());
  AppendQuad(vertices, indices, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, Vector3::back());
  AppendQuad(vertices, indices, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, Vector3::forward());
}

}  // namespace lb
