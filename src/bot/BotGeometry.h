#pragma once
// Small measures the bots plan with.
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Vector3.h"

namespace bot {

// Distance on the floor plan, height ignored (metres).
inline float FlatDistance(const lb::Vector3& a, const lb::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// An angle brought into -180..180 degrees.
inline float WrapDegrees(float a) { return lb::Mathf::DeltaAngle(0.0f, a); }

}  // namespace bot
