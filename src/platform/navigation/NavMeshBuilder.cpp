#include "platform/navigation/NavMeshBuilder.h"

#include <Recast.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/navigation/NavigationNative.h"

namespace lb {

NavMeshBuildResult::NavMeshBuildResult() = default;
NavMeshBuildResult::~NavMeshBuildResult() = default;
NavMeshBuildResult::NavMeshBuildResult(NavMeshBuildResult&&) noexcept = default;
NavMeshBuildResult& NavMeshBuildResult::operator=(NavMeshBuildResult&&) noexcept = default;

namespace {

// Voxel parameters of one bake, in cells.
struct CellConfig {
  float cs = 0.1f, ch = 0.1f;
  int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;
  int tileSize = 0, border = 0;
  int gridWidth = 0, gridHeight = 0, tilesX = 0, tilesZ = 0;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
};

std::string CheckSettings(const NavMeshBuildSettings& s) {
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cell size and height must be positive";
  if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentClimb >= 0.0f)) return "agent size out of range";
  if (!(s.agentSlope >= 0.0f && s.agentSlope < 90.0f)) return "agent slope must lie in [0, 90) degrees";
  if (s.tileSize < 8 || s.maxLayersPerTile < 1 || s.maxLayersPerTile > 32 || s.maxObstacles < 1) {
    return "tile size, layers per tile or obstacle count out of range";
  }
  const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
  if (s.tileSize + 2 * border > 255) return "tile size plus twice the border exceeds 255 cells";
  return {};
}

std::string CheckInput(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
  if (indices.empty()) return "no triangles";
  if (indices.size() % 3 != 0) return "index count is not a multiple of three";
  const int n = static_cast<int>(vertices.size());
  for (int i : indices) {
    if (i < 0 || i >= n) return "triangle index out of range";
  }
  for (const Vector3& v : vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "vertex is not finite";
  }
  return {};
}

// Marks triangles walkable by slope. Both windings count: physics shapes do not promise which way
// their triangles face, and a closed solid's underside is covered by its own top anyway.
void MarkWalkable(const std::vector<float>& verts, const std::vector<int>& tris, float slopeDegrees,
                  std::vector<unsigned char>& areas) {
  const float minUp = std::cos(slopeDegrees * Mathf::Deg2Rad);
  const size_t count = tris.size() / 3;
  areas.assign(count, RC_NULL_AREA);
  for (size_t t = 0; t < count; ++t) {
    const float* a = &verts[static_cast<size_t>(tris[t * 3]) * 3];
    const float* b = &verts[static_cast<size_t>(tris[t * 3 + 1]) * 3];
    const float* c = &verts[static_cast<size_t>(tris[t * 3 + 2]) * 3];
    const Vector3 e0{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Vector3 e1{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const Vector3 n = Vector3::Cross(e0, e1);
    const float len = n.magnitude();
    if (len > 1e-12f && std::fabs(n.y) / len > minUp) areas[t] = RC_WALKABLE_AREA;
  }
}

// Owns the Recast scratch structures of one tile.
struct TileScratch {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  ~TileScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightfieldLayerSet(layers);
  }
};

// Voxelises one tile and stores its walkable layers in the tile cache. Returns layers added.
int RasterizeTile(rcContext& ctx, const CellConfig& cfg, int tx, int tz, const std::vector<float>& verts,
                  const std::vector<int>& tris, const std::vector<unsigned char>& areas,
                  const std::vector<float>& triBounds, std::vector<int>& tileTris,
                  std::vector<unsigned char>& tileAreas, NavigationNative& out, std::string& error) {
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float borderWorld = static_cast<float>(cfg.border) * cfg.cs;
  float tbmin[3] = {cfg.bmin[0] + static_cast<float>(tx) * tileWorld - borderWorld, cfg.bmin[1],
                    cfg.bmin[2] + static_cast<float>(tz) * tileWorld - borderWorld};
  float tbmax[3] = {cfg.bmin[0] + static_cast<float>(tx + 1) * tileWorld + borderWorld, cfg.bmax[1],
                    cfg.bmin[2] + static_cast<float>(tz + 1) * tileWorld + borderWorld};

  tileTris.clear();
  tileAreas.clear();
  const size_t count = tris.size() / 3;
  for (size_t t = 0; t < count; ++t) {
    const float* b = &triBounds[t * 4];  // minx, minz, maxx, maxz
    if (b[0] > tbmax[0] || b[2] < tbmin[0] || b[1] > tbmax[2] || b[3] < tbmin[2]) continue;
    tileTris.insert(tileTris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
    tileAreas.push_back(areas[t]);
  }
  if (tileTris.empty()) return 0;

  const int size = cfg.tileSize + cfg.border * 2;
  TileScratch s;
  if (!s.solid || !s.compact || !s.layers) return error = "out of memory", -1;
  if (!rcCreateHeightfield(&ctx, *s.solid, size, size, tbmin, tbmax, cfg.cs, cfg.ch)) {
    return error = "could not create a heightfield", -1;
  }
  const int nv = static_cast<int>(verts.size() / 3);
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tileTris.data(), tileAreas.data(),
                            static_cast<int>(tileAreas.size()), *s.solid, cfg.walkableClimb)) {
    return error = "could not rasterize triangles", -1;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact)) {
    return error = "could not build a compact heightfield", -1;
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact)) return error = "could not erode", -1;
  if (!rcBuildHeightfieldLayers(&ctx, *s.compact, cfg.border, cfg.walkableHeight, *s.layers)) {
    return error = "could not build heightfield layers (too many stacked floors in one tile?)", -1;
  }

  int added = 0;
  const int layerCount = std::min(s.layers->nlayers, out.settings.maxLayersPerTile);
  for (int i = 0; i < layerCount; ++i) {
    const rcHeightfieldLayer& layer = s.layers->layers[i];
    dtTileCacheLayerHeader header;
    std::memset(&header, 0, sizeof(header));
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = tz;
    header.tlayer = i;
    std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
    std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&out.compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                             &dataSize))) {
      return error = "could not store a tile layer", -1;
    }
    if (dtStatusFailed(out.tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      return error = "tile cache is full", -1;
    }
    ++added;
  }
  return added;
}

bool InitDetour(const CellConfig& cfg, NavigationNative& out, std::string& error) {
  const NavMeshBuildSettings& s = out.settings;
  dtTileCacheParams tc;
  std::memset(&tc, 0, sizeof(tc));
  std::memcpy(tc.orig, cfg.bmin, sizeof(tc.orig));
  tc.cs = cfg.cs;
  tc.ch = cfg.ch;
  tc.width = cfg.tileSize;
  tc.height = cfg.tileSize;
  tc.walkableHeight = s.agentHeight;
  tc.walkableRadius = s.agentRadius;
  tc.walkableClimb = s.agentClimb;
  tc.maxSimplificationError = s.maxEdgeError;
  tc.maxTiles = cfg.tilesX * cfg.tilesZ * s.maxLayersPerTile;
  tc.maxObstacles = s.maxObstacles;
  out.tileCache = dtAllocTileCache();
  if (!out.tileCache || dtStatusFailed(out.tileCache->init(&tc, &out.allocator, &out.compressor, &out.meshProcess))) {
    return error = "could not create the tile cache", false;
  }

  // Bits of a polygon reference that number the tile: enough for every tile, at most 14.
  const unsigned tileBits =
      std::min(static_cast<unsigned>(std::bit_width(static_cast<unsigned>(tc.maxTiles) - 1u)), 14u);
  if ((1u << tileBits) < static_cast<unsigned>(tc.maxTiles)) return error = "area too large for the navmesh", false;
  dtNavMeshParams np;
  std::memset(&np, 0, sizeof(np));
  std::memcpy(np.orig, cfg.bmin, sizeof(np.orig));
  np.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  np.tileHeight = np.tileWidth;
  np.maxTiles = static_cast<int>(1u << tileBits);
  np.maxPolys = static_cast<int>(1u << (22u - tileBits));
  out.navMesh = dtAllocNavMesh();
  if (!out.navMesh || dtStatusFailed(out.navMesh->init(&np))) return error = "could not create the navmesh", false;
  out.query = dtAllocNavMeshQuery();
  if (!out.query || dtStatusFailed(out.query->init(out.navMesh, 4096))) {
    return error = "could not create the navmesh query", false;
  }
  return true;
}

int CountPolygons(const dtNavMesh& mesh) {
  int polys = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) polys += tile->header->polyCount;
  }
  return polys;
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                         const NavMeshBuildSettings& settings) {
  const auto started = std::chrono::steady_clock::now();
  NavMeshBuildResult result;
  result.error = CheckSettings(settings);
  if (result.error.empty()) result.error = CheckInput(vertices, indices);
  if (!result.error.empty()) return result;

  std::vector<float> verts;
  verts.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  std::vector<unsigned char> areas;
  MarkWalkable(verts, indices, settings.agentSlope, areas);

  CellConfig cfg;
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.tileSize = settings.tileSize;
  cfg.border = cfg.walkableRadius + 3;
  rcCalcBounds(verts.data(), static_cast<int>(vertices.size()), cfg.bmin, cfg.bmax);
  // Voxels round surface heights up to the next cell boundary. Putting the boundaries a hair
  // below whole multiples of the cell height keeps floors authored at such heights (0, 3.5 m...)
  // at their height instead of one cell above it.
  cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + 1e-3f * cfg.ch;
  // Room above the highest surface so agents standing on it fit inside the bounds.
  cfg.bmax[1] += settings.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.gridWidth, &cfg.gridHeight);
  cfg.tilesX = std::max(1, (cfg.gridWidth + cfg.tileSize - 1) / cfg.tileSize);
  cfg.tilesZ = std::max(1, (cfg.gridHeight + cfg.tileSize - 1) / cfg.tileSize);

  auto native = std::make_unique<NavigationNative>();
  native->settings = settings;
  std::memcpy(native->bmin, cfg.bmin, sizeof(cfg.bmin));
  std::memcpy(native->bmax, cfg.bmax, sizeof(cfg.bmax));
  if (!InitDetour(cfg, *native, result.error)) return result;

  // Triangle bounds on the floor plane, to hand each tile only the triangles that touch it.
  const size_t triCount = indices.size() / 3;
  std::vector<float> triBounds(triCount * 4);
  for (size_t t = 0; t < triCount; ++t) {
    float minx = 1e30f, minz = 1e30f, maxx = -1e30f, maxz = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const Vector3& v = vertices[static_cast<size_t>(indices[t * 3 + static_cast<size_t>(k)])];
      minx = std::min(minx, v.x);
      maxx = std::max(maxx, v.x);
      minz = std::min(minz, v.z);
      maxz = std::max(maxz, v.z);
    }
    triBounds[t * 4] = minx;
    triBounds[t * 4 + 1] = minz;
    triBounds[t * 4 + 2] = maxx;
    triBounds[t * 4 + 3] = maxz;
  }

  rcContext ctx(false);
  std::vector<int> tileTris;
  std::vector<unsigned char> tileAreas;
  tileTris.reserve(indices.size());
  tileAreas.reserve(triCount);
  for (int tz = 0; tz < cfg.tilesZ; ++tz) {
    for (int tx = 0; tx < cfg.tilesX; ++tx) {
      const int added =
          RasterizeTile(ctx, cfg, tx, tz, verts, indices, areas, triBounds, tileTris, tileAreas, *native, result.error);
      if (added < 0) return result;
      native->tileCount += added;
    }
  }
  if (native->tileCount == 0) {
    result.error = "no walkable surface";
    return result;
  }
  for (int tz = 0; tz < cfg.tilesZ; ++tz) {
    for (int tx = 0; tx < cfg.tilesX; ++tx) {
      if (dtStatusFailed(native->tileCache->buildNavMeshTilesAt(tx, tz, native->navMesh))) {
        result.error = "could not build the polygons of a tile";
        return result;
      }
    }
  }
  native->polyCount = CountPolygons(*native->navMesh);
  result.tileLayers = native->tileCount;
  result.polygons = native->polyCount;
  result.mesh = std::move(native);
  result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace lb
