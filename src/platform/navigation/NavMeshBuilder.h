#pragma once
// Bakes a tiled navmesh with a tile cache from a triangle soup. The bake voxelises the triangles
// tile by tile (walkable where the slope is at most settings.agentSlope), keeps the walkable
// layers of each tile in the tile cache and builds every tile's polygons from them, so obstacles
// can later re-carve single tiles. The school (126 tiles, 271 layers) takes 85-125 ms on one
// thread on this machine and 0.3-0.45x that on four (bench_navigation_bake; the spread is the
// machine's load).
//
// Tiles are voxelised on worker threads (each tile on its own; the calling thread works too) and
// their layers added to the tile cache in tile order on the calling thread; then the workers
// build each layer's polygons the way the tile cache builds them and the calling thread adds them
// in the tile cache's order. So the result is the same, byte for byte, whatever the worker count
// (one worker lets the tile cache build the polygons itself). With a cache folder the bake's
// layers and polygon tiles are kept on disk (NavMeshBakeCache) and a later bake of the same input
// loads them instead of baking; a damaged or stale file is baked over with one warning.
//
// Bakes that would need more than kMaxTileLayers tile layers or more than kMaxLayerBytes of layer
// memory are refused with an error (no mesh) before anything is allocated.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace lb {

struct NavigationNative;

struct NavMeshBakeOptions {
  // Threads that bake tiles, counting the calling thread: 0 picks one per hardware thread; never
  // more than there are tiles. 1 bakes on the calling thread alone.
  int workerThreads = 0;
  // Folder of the tile layer cache; empty for no cache.
  std::string cacheFolder;
};

struct NavMeshBuildResult {
  std::unique_ptr<NavigationNative> mesh;  // null when nothing walkable was found or the input was bad
  std::string error;                       // why `mesh` is null; empty on success
  int tileLayers = 0;
  int polygons = 0;
  double milliseconds = 0.0;
  int workerThreads = 0;   // threads that baked tiles (0 when the mesh came from the cache)
  bool fromCache = false;  // the mesh was loaded from the cache folder

  NavMeshBuildResult();
  ~NavMeshBuildResult();
  NavMeshBuildResult(NavMeshBuildResult&&) noexcept;
  NavMeshBuildResult& operator=(NavMeshBuildResult&&) noexcept;
};

class NavMeshBuilder {
 public:
  // Tile cache slots (tiles x layers per tile) a navmesh may use: polygon references give at most
  // 14 bits to the tile.
  static constexpr long long kMaxTileLayers = 1LL << 14;
  // Upper bound of the memory the tile layers of one bake may take, in bytes.
  static constexpr long long kMaxLayerBytes = 256LL << 20;

  // `indices` holds three vertex indices per triangle, each within `vertices`. Degenerate input
  // (no triangles, a bad index, a count not a multiple of three, settings out of range) gives a
  // result without a mesh and an error text; it never throws.
  static NavMeshBuildResult Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                  const NavMeshBuildSettings& settings, const NavMeshBakeOptions& options = {});
  // The worker count a bake of `tiles` tiles uses when asked for `requested` (see
  // NavMeshBakeOptions::workerThreads).
  static int WorkerCount(int requested, int tiles);
};

}  // namespace lb
