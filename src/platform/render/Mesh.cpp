/*
 * Generates the primitive shapes as vertex and index lists and derives bounds, normals and a
 * validity check from mesh data. CreatePrimitive picks one build function per type; each appends
 * vertices through a small helper, joins the returned indices into triangles and lets the helper
 * settle the winding. Bounds are computed last because they are read from the finished vertex
 * list. SharedPrimitive keeps one default-detail mesh per type for the whole process, while
 * CreatePrimitive hands out a new one on each call.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

namespace lb {

namespace {

// Appends to a mesh it only references, so the mesh must outlive it. Add grows positions, normals
// and texture coordinates together, which keeps the three lists the same length as IsValid
// requires.
struct Builder {
  Mesh& m;
  std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(t);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
  }
  // Adds a triangle wound so that it faces along its vertices' normals: in this engine's
  // left-handed world a front face is clockwise seen from the front, which makes
  // Cross(b - a, c - a) point out of the front.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    const Vector3 normal = m.normals[a] + m.normals[b] + m.normals[c];
    // Callers may therefore list corners in either direction. The first box face gives a cross
    // product of (0,0,1) against summed normals of (0,0,-3); the dot product is -3, so b and c
    // trade places.
    if (Vector3::Dot(face, normal) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
  }
  // The corners must run round the outline in order, because the quad is split along the a-c
  // diagonal.
  void QuadIdx(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
};

// Corners are not shared between faces, since each face needs its own flat normal: 6 faces of 4
// corners give 24 vertices.
void BuildBox(Mesh& m) {
  Builder b{m};
  // Each face: normal, and two axes spanning it.
  const std::array<std::array<Vector3, 3>, 6> faces{{
      {Vector3{0, 0, -1}, Vector3{1, 0, 0}, Vector3{0, 1, 0}},
      {Vector3{0, 0, 1}, Vector3{-1, 0, 0}, Vector3{0, 1, 0}},
      {Vector3{1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 1, 0}},
      {Vector3{-1, 0, 0}, Vector3{0, 0, -1}, Vector3{0, 1, 0}},
      {Vector3{0, 1, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}},
      {Vector3{0, -1, 0}, Vector3{1, 0, 0}, Vector3{0, 0, -1}},
  }};
  for (const auto& f : faces) {
    const Vector3 c = f[0] * 0.5f;
    const Vector3 u = f[1] * 0.5f;
    const Vector3 v = f[2] * 0.5f;
    const auto i0 = b.Add(c - u - v, f[0], {0, 0});
    const auto i1 = b.Add(c + u - v, f[0], {1, 0});
    const auto i2 = b.Add(c + u + v, f[0], {1, 1});
    const auto i3 = b.Add(c - u + v, f[0], {0, 1});
    b.QuadIdx(i0, i1, i2, i3);
  }
}

// Rings of a sphere of radius 0.5 from the top pole down; `split` duplicates the equator ring and
// moves the upper half up and the lower half down by `halfGap` (a capsule).
void BuildRoundBody(Mesh& m, int segments, float halfGap) {
  Builder b{m};
  int rings = std::max(2, segments / 2);
  // An odd count has no ring with 2 * r == rings, so the equator could not be split and the
  // capsule would lose its straight wall. For example, 10 segments give 5 rings, raised to 6 with
  // the equator at r = 3.
  if (halfGap > 0.0f && rings % 2 == 1) ++rings;
  std::vector<std::uint32_t> previous, current;
  auto emitRing = [&](float theta, float offset, float vCoord) {
    current.clear();
    // The first and last vertex of a ring share a position but carry u = 0 and u = 1, so the
    // texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      current.push_back(b.Add(n * 0.5f + Vector3{0, offset, 0}, n, {static_cast<float>(s) / segments, vCoord}));
    }
    // The first ring has nothing above it to join; each later one is stitched to the ring before
    // it.
    if (!previous.empty()) {
      for (int s = 0; s < segments; ++s) b.QuadIdx(previous[s], previous[s + 1], current[s + 1], current[s]);
    }
    previous.swap(current);
  };
  const float totalHeight = 1.0f + 2.0f * halfGap;
  for (int r = 0; r <= rings; ++r) {
    const float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    const bool upper = 2 * r <= rings;
    const float offset = halfGap > 0.0f ? (upper ? halfGap : -halfGap) : 0.0f;
    const float y = std::cos(theta) * 0.5f + offset;
    // v follows height rather than angle. For a capsule with halfGap 0.5 the total height is 2, so
    // the top pole gets 1, the two equator rings 0.75 and 0.25, and the bottom pole 0.
    emitRing(theta, offset, (y + totalHeight * 0.5f) / totalHeight);
    if (halfGap > 0.0f && 2 * r == rings) {
      emitRing(theta, -halfGap, (totalHeight * 0.5f - halfGap) / totalHeight);
    }
  }
  // Pole rows are degenerate triangles of zero area; drop them so every triangle is real.
  std::vector<std::uint32_t> kept;
  kept.reserve(m.indices.size());
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector3& p0 = m.vertices[m.indices[i]];
    const Vector3& p1 = m.vertices[m.indices[i + 1]];
    const Vector3& p2 = m.vertices[m.indices[i + 2]];
    // Compares squared length with a small threshold instead of zero, because the sine of a float
    // pi is not exactly 0 and the bottom pole's points differ slightly. Each pole quad keeps its
    // other triangle, so a 16-segment sphere ends with 256 - 32 = 224 triangles.
    if (Vector3::Cross(p1 - p0, p2 - p0).sqrMagnitude() > 1e-12f)
      kept.insert(kept.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
  }
  m.indices.swap(kept);
}

void BuildCylinder(Mesh& m, int segments) {
  Builder b{m};
  for (int s = 0; s <= segments; ++s) {
    const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
    const Vector3 n{std::cos(phi), 0, std::sin(phi)};
    b.Add(n * 0.5f + Vector3{0, -1, 0}, n, {static_cast<float>(s) / segments, 0});
    b.Add(n * 0.5f + Vector3{0, 1, 0}, n, {static_cast<float>(s) / segments, 1});
  }
  for (int s = 0; s < segments; ++s) {
    // Side vertices were added in pairs, bottom at 2s and top at 2s + 1, so i + 2 and i + 3 are
    // the next pair round.
    const auto i = static_cast<std::uint32_t>(s * 2);
    b.QuadIdx(i, i + 2, i + 3, i + 1);
  }
  // The caps repeat the rim positions with vertical normals; reusing the side vertices would shade
  // the edge as if it were rounded.
  for (float y : {1.0f, -1.0f}) {
    const Vector3 n{0, y, 0};
    const auto centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      b.Add({std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f}, n,
            {0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f});
    }
    for (int s = 0; s < segments; ++s) b.Triangle(centre, first + s, first + s + 1);
  }
}

void BuildPlane(Mesh& m) {
  Builder b{m};
  constexpr int cells = 10;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, Vector3::up(),
            {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    }
  }
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      // Rows hold 11 vertices, so i + 11 is the same column in the next row and i + 12 its
      // neighbour.
      const auto i = static_cast<std::uint32_t>(z * (cells + 1) + x);
      b.QuadIdx(i, i + 1, i + cells + 2, i + cells + 1);
    }
  }
}

void BuildQuad(Mesh& m) {
  Builder b{m};
  const Vector3 n{0, 0, -1};
  const auto i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  const auto i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  const auto i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  const auto i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  b.QuadIdx(i0, i1, i2, i3);
}

}  // namespace

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3::zero();
    return;
  }
  // Starts from a real vertex, not zero, so that a mesh lying away from the origin does not get
  // bounds stretched to include it.
  boundsMin = boundsMax = vertices.front();
  for (const Vector3& v : vertices) {
    boundsMin = Vector3::Min(boundsMin, v);
    boundsMax = Vector3::Max(boundsMax, v);
  }
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The cross product is left unnormalised: its length is twice the triangle's area, which
    // provides the weighting. A triangle of area 2 adds a vector of length 4, one of area 0.5 a
    // vector of length 1. Its direction comes from the winding, so reversed triangles give
    // reversed normals.
    const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vector3& n : normals) n.Normalize();
}

// An empty attribute list counts as absent and passes, and so does a mesh with no data at all.
bool Mesh::IsValid() const {
  if (indices.size() % 3 != 0) return false;
  if (!normals.empty() && normals.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  if (!colors.empty() && colors.size() != vertices.size()) return false;
  if (!boneWeights.empty() && boneWeights.size() != vertices.size()) return false;
  for (auto i : indices) {
    if (i >= vertices.size()) return false;
  }
  return true;
}

MeshPtr Mesh::CreatePrimitive(PrimitiveType type, int segments) {
  // Fewer than 3 segments cannot enclose a volume. Box, plane and quad ignore the value.
  segments = std::max(3, segments);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::string(EnumToName(type));
  switch (type) {
    case PrimitiveType::Box:
      BuildBox(*mesh);
      break;
    case PrimitiveType::Sphere:
      BuildRoundBody(*mesh, segments, 0.0f);
      break;
    case PrimitiveType::Cylinder:
      BuildCylinder(*mesh, segments);
      break;
    case PrimitiveType::Capsule:
      BuildRoundBody(*mesh, segments, 0.5f);
      break;
    case PrimitiveType::Plane:
      BuildPlane(*mesh);
      break;
    case PrimitiveType::Quad:
      BuildQuad(*mesh);
      break;
  }
  mesh->RecalculateBounds();
  return mesh;
}

MeshPtr Mesh::SharedPrimitive(PrimitiveType type) {
  // Built once per process on first use and never changed afterwards.
  static const std::array<MeshPtr, 6> shared{
      CreatePrimitive(PrimitiveType::Box),      CreatePrimitive(PrimitiveType::Sphere),
      CreatePrimitive(PrimitiveType::Cylinder), CreatePrimitive(PrimitiveType::Capsule),
      CreatePrimitive(PrimitiveType::Plane),    CreatePrimitive(PrimitiveType::Quad)};
  // The enum value is the array index, so the list above must stay in the declaration order of
  // PrimitiveType and grow with it.
  return shared[static_cast<std::size_t>(type)];
}

}  // namespace lb
