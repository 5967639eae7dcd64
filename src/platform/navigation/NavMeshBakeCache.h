#pragma once
// The baked tile layers of a navmesh kept on disk, so a second start with the same geometry and
// settings skips voxelisation (the bulk of a bake). One file per bake input:
// `<folder>/navmesh-<key as 16 hex digits>.bin`, where the key hashes the triangle soup, the bake
// settings and the layer format. The file holds a header (magic, format version, key, grid of
// tiles, layer count, payload size and checksum) and then each tile layer, in the order the bake
// adds them to the tile cache.
//
// A file is never trusted: a wrong magic, version, key or grid, a size that does not add up, a
// checksum mismatch, or a layer whose header or size does not match the bake is reported as
// damaged (the caller warns once and bakes again, then overwrites the file). Saving writes a
// temporary file and renames it over the old one, so a crash mid-write leaves no half file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace lb {

// One tile layer as the tile cache stores it: a Detour tile cache layer header followed by the
// layer's (pass-through) compressed grids. `data` is allocated with dtAlloc so it can be handed
// to the tile cache, which then frees it.
struct NavMeshTileLayer {
  struct DetourFree {
    void operator()(unsigned char* p) const;
  };
  std::unique_ptr<unsigned char[], DetourFree> data;
  int size = 0;  // bytes
};

// What the layers of one bake must look like to be accepted from disk.
struct NavMeshLayerShape {
  int tilesX = 0, tilesZ = 0;  // tiles of the grid
  int maxLayersPerTile = 0;
  int gridCells = 0;  // cells per layer side (tile size plus twice the border)
};

class NavMeshBakeCache {
 public:
  enum class LoadStatus { Loaded, Missing, Damaged };
  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::string why;  // for Damaged: what was wrong
    std::vector<NavMeshTileLayer> layers;
  };

  // Key of a bake input: changes with any vertex, index, setting or the layer format.
  static std::uint64_t Key(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                           const NavMeshBuildSettings& settings);
  // `folder` + "navmesh-<key>.bin" (a "/" is put between them when missing).
  static std::string FilePath(const std::string& folder, std::uint64_t key);

  static LoadResult Load(const std::string& path, std::uint64_t key, const NavMeshLayerShape& shape);
  // Writes `layers` for `key`; false with `error` set when the folder or file cannot be written.
  static bool Save(const std::string& path, std::uint64_t key, const NavMeshLayerShape& shape,
                   const std::vector<NavMeshTileLayer>& layers, std::string& error);
};

}  // namespace lb
