#pragma once
// Triangle mesh data in the object's local space (metres): positions, normals, texture
// coordinates and a triangle index list (three indices per triangle, clockwise seen from the
// front in the left-handed, y-up world). Primitives are generated centred on the origin.
//
// A skinned mesh also carries per-vertex colours (multiplying the material's colour and emission:
// paint modelled in code) and up to four bone influences per vertex, heaviest first, indexing the
// bone list of the SkinnedMeshRenderer that draws it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace lb {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad };
LB_ENUM_NAMES(PrimitiveType, {PrimitiveType::Box, "Box"}, {PrimitiveType::Sphere, "Sphere"},
              {PrimitiveType::Cylinder, "Cylinder"}, {PrimitiveType::Capsule, "Capsule"},
              {PrimitiveType::Plane, "Plane"}, {PrimitiveType::Quad, "Quad"})

// Up to four bones move a vertex; the weights are sorted heaviest first and sum to 1, so a
// renderer that keeps fewer of them (the quality's skin weights) takes the first ones and
// renormalises.
struct BoneWeight {
  std::uint8_t bone[4] = {0, 0, 0, 0};
  float weight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> indices;
  std::vector<Color> colors;            // empty: white
  std::vector<BoneWeight> boneWeights;  // empty: not skinned

  // Axis-aligned bounds of the vertices (zero when empty); updated by RecalculateBounds.
  Vector3 boundsMin;
  Vector3 boundsMax;

  void RecalculateBounds();
  // Smooth normals from the triangles (area-weighted), for meshes built by hand.
  void RecalculateNormals();
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // True when every index is inside the vertex list and the attribute lists have matching sizes.
  bool IsValid() const;

  // Unit-sized primitives, matching the collider sizes physics uses:
  //   Box       1 x 1 x 1 cube, 24 vertices (flat faces)
  //   Sphere    diameter 1, `segments` around (>= 3), segments/2 rings
  //   Cylinder  diameter 1, height 2 along y, caps included
  //   Capsule   diameter 1, height 2 along y (hemispheres included)
  //   Plane     10 x 10 on the xz plane facing +y, 10 x 10 quads
  //   Quad      1 x 1 on the xy plane facing -z (towards a camera looking along +z)
  static MeshPtr CreatePrimitive(PrimitiveType type, int segments = 16);
  // The shared instance per primitive type (default segments); never modify it.
  static MeshPtr SharedPrimitive(PrimitiveType type);
};

}  // namespace lb
