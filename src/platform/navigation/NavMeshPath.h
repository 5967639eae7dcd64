#pragma once
// Results of navigation queries: a path of corners with its status, and a hit on the mesh.
#include <vector>

#include "platform/core/Vector3.h"

namespace lb {

// Every navigation area. Area masks select areas by bit (area 0 is plain walkable floor).
inline constexpr int kNavMeshAllAreas = -1;

enum class NavMeshPathStatus {
  PathComplete,  // the last corner is the requested end point
  PathPartial,   // the end could not be reached; the path ends at the closest reachable point
  PathInvalid,   // no path: no navmesh, or a point far from it
};

// A path reusable between queries: its corner list keeps its capacity, so a warm query does not
// allocate.
class NavMeshPath {
 public:
  NavMeshPath() { corners.reserve(64); }

  // World-space corners from the start point to the (possibly clamped) end point, in order.
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  // Sum of the straight segments between consecutive corners, metres; 0 with fewer than two.
  float Length() const {
    float total = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
  }
};

struct NavMeshHit {
  Vector3 position;       // the point found on the mesh
  Vector3 normal;         // up for a sampled point; facing away from the edge for edges and rays
  float distance = 0.0f;  // metres from the query point
  int mask = 0;           // area mask of the polygon found
  bool hit = false;
};

}  // namespace lb
