#pragma once
// Building triangle soups for the navmesh baker: world-space vertices and an index list, three
// indices per triangle, wound so that the front face points outwards (clockwise seen from the
// outside in this left-handed world, as the baker expects up-facing floors to be).
#include <vector>

#include "platform/core/Vector3.h"

namespace lb {

// Appends an axis-aligned box spanning `min` to `max` (12 triangles).
void AppendBox(std::vector<Vector3>& vertices, std::vector<int>& indices, const Vector3& min, const Vector3& max);

}  // namespace lb
