#pragma once
// Bakes a tiled navmesh with a tile cache from a triangle soup. The bake voxelises the triangles
// tile by tile (walkable where the slope is at most settings.agentSlope), keeps the walkable
// layers of each tile in the tile cache and builds every tile's polygons from them, so obstacles
// can later re-carve single tiles. About 80 ms for a 60 m x 40 m floor with its walls, rooms and
// ceiling on this machine (bench_navigation_bake).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace lb {

struct NavigationNative;

struct NavMeshBuildResult {
  std::unique_ptr<NavigationNative> mesh;  // null when nothing walkable was found or the input was bad
  std::string error;                       // why `mesh` is null; empty on success
  int tileLayers = 0;
  int polygons = 0;
  double milliseconds = 0.0;

  NavMeshBuildResult();
  ~NavMeshBuildResult();
  NavMeshBuildResult(NavMeshBuildResult&&) noexcept;
  NavMeshBuildResult& operator=(NavMeshBuildResult&&) noexcept;
};

class NavMeshBuilder {
 public:
  // `indices` holds three vertex indices per triangle, each within `vertices`. Degenerate input
  // (no triangles, a bad index, a count not a multiple of three, settings out of range) gives a
  // result without a mesh and an error text; it never throws.
  static NavMeshBuildResult Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                  const NavMeshBuildSettings& settings);
};

}  // namespace lb
