#pragma once
// A baked navmesh kept on disk, so a second start with the same geometry and settings skips the
// bake: the tile cache's layers (kept for carving) and the polygon tiles built from them. One
// file per bake input: `<folder>/navmesh-<key as 16 hex digits>.bin`, where the key hashes the
// triangle soup, the bake settings and the data formats. The file holds a header (magic, format
// version, key, grid of tiles, counts, payload size and checksum), then each tile layer in the
// order the bake adds them to the tile cache, then each polygon tile in navmesh slot order.
//
// A file is never trusted: a wrong magic, version, key or grid, a size that does not add up, a
// checksum mismatch, or a layer or polygon tile whose header, size or indices do not fit the bake
// is reported as damaged (the caller warns once and bakes again, then overwrites the file).
// Saving writes a temporary file and renames it over the old one, so a crash mid-write leaves no
// half file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace lb {

// One tile's data as Detour stores it: a tile cache layer (its header and pass-through
// compressed grids) or a polygon tile. `data` is allocated with dtAlloc so it can be handed to
// the tile cache or navmesh, which then frees it.
struct NavMeshTileData {
  struct DetourFree {
    void operator()(unsigned char* p) const;
  };
  std::unique_ptr<unsigned char[], DetourFree> data;
  int size = 0;  // bytes
};

// A tile's bytes where they lie (in the tile cache or navmesh of a baked mesh).
struct NavMeshTileView {
  const unsigned char* data = nullptr;
  int size = 0;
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
    std::vector<NavMeshTileData> layers;
    std::vector<NavMeshTileData> polygonTiles;
  };

  // Key of a bake input: changes with any vertex, index, setting or the layer format.
  static std::uint64_t Key(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                           const NavMeshBuildSettings& settings);
  // `folder` + "navmesh-<key>.bin" (a "/" is put between them when missing).
  static std::string FilePath(const std::string& folder, std::uint64_t key);

  static LoadResult Load(const std::string& path, std::uint64_t key, const NavMeshLayerShape& shape);
  // Writes the bake for `key`; false with `error` set when the folder or file cannot be written.
  static bool Save(const std::string& path, std::uint64_t key, const NavMeshLayerShape& shape,
                   const std::vector<NavMeshTileView>& layers, const std::vector<NavMeshTileView>& polygonTiles,
                   std::string& error);
};

}  // namespace lb
