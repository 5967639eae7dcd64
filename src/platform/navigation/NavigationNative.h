#pragma once
// The Detour objects behind a baked navmesh. Internal to the navigation service: gameplay never
// includes this header (it pulls in Detour); the service's own sources, its tests and the
// benchmark that compares our layer with the bare library calls do.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace lb {

// Area ids written into polygons and the poly flags derived from them: flag = 1 << area, so an
// area mask is directly a Detour include-flags mask.
inline constexpr unsigned char kNavAreaWalkable = 0;
inline constexpr unsigned short kNavFlagWalkable = 1u << kNavAreaWalkable;

// Tile layers are stored as they are: compression would only save memory we do not lack.
struct PassThroughCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

// Scratch memory for tile rebuilds: one block reused by every rebuild, grown only when a tile
// needs more than any tile before it (so carving does not allocate once warm).
struct LinearTileAllocator final : dtTileCacheAlloc {
  explicit LinearTileAllocator(size_t capacity);
  ~LinearTileAllocator() override;
  void reset() override;
  void* alloc(const size_t size) override;
  void free(void*) override {}

  unsigned char* buffer = nullptr;
  size_t capacity = 0;
  size_t top = 0;
  size_t used = 0;  // bytes asked for since the last reset, inside the block or not
  size_t high = 0;  // the most a single rebuild asked for
  std::vector<void*> overflow;

 private:
  void ReleaseOverflow();
};

// Marks every walkable polygon with the walkable area and its flag; the default query filter
// rejects polygons whose flags are 0.
struct WalkableMeshProcess final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

inline Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

// The polygon nearest `p` within the box of half sizes `extents` (metres) passing `filter`, and
// the point on it in `nearest`; 0 when there is none.
inline dtPolyRef NearestPoly(const dtNavMeshQuery& query, const Vector3& p, const float* extents,
                             const dtQueryFilter& filter, float* nearest) {
  const float at[3] = {p.x, p.y, p.z};
  dtPolyRef ref = 0;
  query.findNearestPoly(at, extents, &filter, &ref, nearest);
  return ref;
}

inline constexpr int kMaxPathPolys = 512;
inline constexpr int kMaxPathCorners = 256;

struct NavigationNative {
  NavigationNative();
  ~NavigationNative();
  NavigationNative(const NavigationNative&) = delete;
  NavigationNative& operator=(const NavigationNative&) = delete;

  NavMeshBuildSettings settings;
  PassThroughCompressor compressor;
  LinearTileAllocator allocator{size_t{32} * 1024};
  WalkableMeshProcess meshProcess;
  dtTileCache* tileCache = nullptr;
  dtNavMesh* navMesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;  // include flags = all areas
  int tileCount = 0;     // tile layers built
  int polyCount = 0;
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};

  // Scratch of the path queries, sized once.
  dtPolyRef pathPolys[kMaxPathPolys];
  float cornerVerts[kMaxPathCorners * 3];
  unsigned char cornerFlags[kMaxPathCorners];
  dtPolyRef cornerPolys[kMaxPathCorners];
};

// The agents' simulation on one navmesh.
struct NavigationCrowd {
  static constexpr int kMaxCorners = 32;
  NavigationCrowd() = default;
  ~NavigationCrowd() { dtFreeCrowd(crowd); }
  NavigationCrowd(const NavigationCrowd&) = delete;
  NavigationCrowd& operator=(const NavigationCrowd&) = delete;

  dtCrowd* crowd = nullptr;
  // Scratch for the remaining distance of one agent.
  float cornerVerts[kMaxCorners * 3];
  unsigned char cornerFlags[kMaxCorners];
  dtPolyRef cornerPolys[kMaxCorners];
};

}  // namespace lb
