#pragma once
// A half-line in world space: an origin and a unit direction. Cameras make them from viewport and
// screen points; physics queries take the origin and direction.
#include "platform/core/Vector3.h"

namespace lb {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace lb
