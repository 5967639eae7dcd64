#pragma once
// The shape a collider describes to the physics world, in the collider's local, unscaled space.
// The world builds its own representation from it and rebuilds when the description changes.
#include <vector>

#include "platform/core/Vector3.h"

namespace lb {

enum class ColliderShapeKind { Box, Sphere, Capsule, Mesh };

struct ColliderShape {
  ColliderShapeKind kind = ColliderShapeKind::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};                           // box
  float radius = 0.5f;                             // sphere, capsule
  float height = 2.0f;                             // capsule, end to end including the caps
  int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
  const std::vector<Vector3>* vertices = nullptr;  // mesh, owned by the collider
  const std::vector<int>* indices = nullptr;
  unsigned meshVersion = 0;

  bool operator==(const ColliderShape& o) const {
    return kind == o.kind && center == o.center && size == o.size && radius == o.radius && height == o.height &&
           direction == o.direction && vertices == o.vertices && indices == o.indices && meshVersion == o.meshVersion;
  }
};

}  // namespace lb
