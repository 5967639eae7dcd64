#include "platform/navigation/NavMeshBuilder.h"

#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/core/Cores.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBakeCache.h"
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
  int tileSize = 0, border = 0, maxLayersPerTile = 0;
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

// The inputs every tile reads; shared by the workers, never written during the bake.
struct BakeInput {
  CellConfig cfg;
  const std::vector<float>* verts = nullptr;
  const std::vector<int>* tris = nullptr;
  const std::vector<unsigned char>* areas = nullptr;
  const std::vector<float>* triBounds = nullptr;  // minx, minz, maxx, maxz per triangle
};

// What one tile gave: its layers in layer order, or why it failed.
struct TileOutput {
  std::vector<NavMeshTileData> layers;
  std::string error;
};

// Per-thread scratch reused from tile to tile.
struct WorkerScratch {
  rcContext ctx{false};
  PassThroughCompressor compressor;
  std::vector<int> tileTris;
  std::vector<unsigned char> tileAreas;
};

// Builds the stored form of one heightfield layer.
bool StoreLayer(const rcHeightfieldLayer& layer, int tx, int tz, int index, dtTileCacheCompressor& compressor,
                NavMeshTileData& out) {
  dtTileCacheLayerHeader header;
  std::memset(&header, 0, sizeof(header));
  header.magic = DT_TILECACHE_MAGIC;
  header.version = DT_TILECACHE_VERSION;
  header.tx = tx;
  header.ty = tz;
  header.tlayer = index;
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
  if (dtStatusFailed(
          dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &dataSize))) {
    return false;
  }
  out.data.reset(data);
  out.size = dataSize;
  return true;
}

// Voxelises one tile into its walkable layers (none when no triangle touches it).
void RasterizeTile(const BakeInput& in, int tx, int tz, WorkerScratch& w, TileOutput& out) {
  const CellConfig& cfg = in.cfg;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float borderWorld = static_cast<float>(cfg.border) * cfg.cs;
  float tbmin[3] = {cfg.bmin[0] + static_cast<float>(tx) * tileWorld - borderWorld, cfg.bmin[1],
                    cfg.bmin[2] + static_cast<float>(tz) * tileWorld - borderWorld};
  float tbmax[3] = {cfg.bmin[0] + static_cast<float>(tx + 1) * tileWorld + borderWorld, cfg.bmax[1],
                    cfg.bmin[2] + static_cast<float>(tz + 1) * tileWorld + borderWorld};

  const std::vector<int>& tris = *in.tris;
  const std::vector<float>& triBounds = *in.triBounds;
  w.tileTris.clear();
  w.tileAreas.clear();
  const size_t count = tris.size() / 3;
  for (size_t t = 0; t < count; ++t) {
    const float* b = &triBounds[t * 4];
    if (b[0] > tbmax[0] || b[2] < tbmin[0] || b[1] > tbmax[2] || b[3] < tbmin[2]) continue;
    w.tileTris.insert(w.tileTris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
    w.tileAreas.push_back((*in.areas)[t]);
  }
  if (w.tileTris.empty()) return;

  const int size = cfg.tileSize + cfg.border * 2;
  TileScratch s;
  rcContext* ctx = &w.ctx;
  if (!s.solid || !s.compact || !s.layers) return void(out.error = "out of memory");
  if (!rcCreateHeightfield(ctx, *s.solid, size, size, tbmin, tbmax, cfg.cs, cfg.ch)) {
    return void(out.error = "could not create a heightfield");
  }
  const int nv = static_cast<int>(in.verts->size() / 3);
  if (!rcRasterizeTriangles(ctx, in.verts->data(), nv, w.tileTris.data(), w.tileAreas.data(),
                            static_cast<int>(w.tileAreas.size()), *s.solid, cfg.walkableClimb)) {
    return void(out.error = "could not rasterize triangles");
  }
  rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *s.solid);
  rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
  rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *s.solid);
  if (!rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact)) {
    return void(out.error = "could not build a compact heightfield");
  }
  if (!rcErodeWalkableArea(ctx, cfg.walkableRadius, *s.compact)) return void(out.error = "could not erode");
  if (!rcBuildHeightfieldLayers(ctx, *s.compact, cfg.border, cfg.walkableHeight, *s.layers)) {
    return void(out.error = "could not build heightfield layers (too many stacked floors in one tile?)");
  }

  const int layerCount = std::min(s.layers->nlayers, cfg.maxLayersPerTile);
  out.layers.resize(static_cast<size_t>(layerCount));
  for (int i = 0; i < layerCount; ++i) {
    if (!StoreLayer(s.layers->layers[i], tx, tz, i, w.compressor, out.layers[static_cast<size_t>(i)])) {
      out.layers.clear();
      return void(out.error = "could not store a tile layer");
    }
  }
}

// Runs `job(index, scratch)` for every index below `count` on `workers` threads (the calling
// thread is one of them), each with its own Scratch. Indices are claimed in increasing order and
// no new one is claimed once `job` returned false, so when an index fails every index before it
// has been claimed and finishes: the first failure in index order is the one a serial run meets.
template <class Scratch, class Job>
void RunOnWorkers(int count, int workers, Job&& job) {
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    Scratch scratch;
    while (!failed.load(std::memory_order_relaxed)) {
      const int i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) break;
      if (!job(i, scratch)) failed.store(true, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(std::max(workers - 1, 0)));
  for (int i = 1; i < workers; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads than asked for; the ones running share the work
    }
  }
  work();
  for (std::thread& t : threads) t.join();
}

// Voxelises every tile, `workers` at a time, and returns their layers in tile order (row by row
// of tiles, then layer by layer), or the error of the first failing tile in that order.
std::vector<NavMeshTileData> RasterizeAll(const BakeInput& in, int workers, std::string& error) {
  const int tileCount = in.cfg.tilesX * in.cfg.tilesZ;
  std::vector<TileOutput> tiles(static_cast<size_t>(tileCount));
  RunOnWorkers<WorkerScratch>(tileCount, workers, [&](int i, WorkerScratch& scratch) {
    if (scratch.tileTris.capacity() < in.tris->size()) {
      scratch.tileTris.reserve(in.tris->size());
      scratch.tileAreas.reserve(in.areas->size());
    }
    TileOutput& out = tiles[static_cast<size_t>(i)];
    RasterizeTile(in, i % in.cfg.tilesX, i / in.cfg.tilesX, scratch, out);
    return out.error.empty();
  });
  std::vector<NavMeshTileData> layers;
  for (TileOutput& tile : tiles) {
    if (!tile.error.empty()) {
      error = tile.error;
      return {};
    }
    for (NavMeshTileData& layer : tile.layers) layers.push_back(std::move(layer));
  }
  return layers;
}

// Per-thread helpers of the polygon build: heap scratch (the tile cache's own allocator is for
// its single-threaded rebuilds) and a compressor.
struct PolygonScratch {
  dtTileCacheAlloc alloc;
  PassThroughCompressor compressor;
  WalkableMeshProcess meshProcess;
};

// Builds the polygon tile of one stored layer as the tile cache builds it (no obstacles exist
// during a bake): regions, contours, polygons, then the navmesh tile data. `out` stays empty when
// the layer gives no polygons.
bool BuildPolygonTile(const dtCompressedTile& stored, const dtTileCacheParams& params, PolygonScratch& s,
                      NavMeshTileData& out) {
  dtTileCacheLayer* layer = nullptr;
  dtTileCacheContourSet* contours = nullptr;
  dtTileCachePolyMesh* mesh = nullptr;
  struct Release {
    PolygonScratch& s;
    dtTileCacheLayer*& layer;
    dtTileCacheContourSet*& contours;
    dtTileCachePolyMesh*& mesh;
    ~Release() {
      dtFreeTileCacheLayer(&s.alloc, layer);
      dtFreeTileCacheContourSet(&s.alloc, contours);
      dtFreeTileCachePolyMesh(&s.alloc, mesh);
    }
  } release{s, layer, contours, mesh};
  const int walkableClimbCells = static_cast<int>(params.walkableClimb / params.ch);
  if (dtStatusFailed(dtDecompressTileCacheLayer(&s.alloc, &s.compressor, stored.data, stored.dataSize, &layer))) {
    return false;
  }
  if (dtStatusFailed(dtBuildTileCacheRegions(&s.alloc, *layer, walkableClimbCells))) return false;
  contours = dtAllocTileCacheContourSet(&s.alloc);
  mesh = dtAllocTileCachePolyMesh(&s.alloc);
  if (!contours || !mesh) return false;
  if (dtStatusFailed(
          dtBuildTileCacheContours(&s.alloc, *layer, walkableClimbCells, params.maxSimplificationError, *contours))) {
    return false;
  }
  if (dtStatusFailed(dtBuildTileCachePolyMesh(&s.alloc, *contours, *mesh))) return false;
  if (mesh->npolys == 0) return true;

  dtNavMeshCreateParams create;
  std::memset(&create, 0, sizeof(create));
  create.verts = mesh->verts;
  create.vertCount = mesh->nverts;
  create.polys = mesh->polys;
  create.polyAreas = mesh->areas;
  create.polyFlags = mesh->flags;
  create.polyCount = mesh->npolys;
  create.nvp = DT_VERTS_PER_POLYGON;
  create.walkableHeight = params.walkableHeight;
  create.walkableRadius = params.walkableRadius;
  create.walkableClimb = params.walkableClimb;
  create.tileX = layer->header->tx;
  create.tileY = layer->header->ty;
  create.tileLayer = layer->header->tlayer;
  create.cs = params.cs;
  create.ch = params.ch;
  create.buildBvTree = false;
  dtVcopy(create.bmin, layer->header->bmin);
  dtVcopy(create.bmax, layer->header->bmax);
  s.meshProcess.process(&create, mesh->areas, mesh->flags);
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&create, &data, &size)) return false;
  out.data.reset(data);
  out.size = size;
  return true;
}

// Builds the polygon tiles of every layer in the tile cache and adds them to the navmesh as the
// tile cache's own build would: tile by tile in tile order, each tile's layers in the order the
// tile cache lists them. With one worker the tile cache builds them itself.
bool BuildPolygonTiles(const CellConfig& cfg, int workers, NavigationNative& native) {
  dtTileCache& cache = *native.tileCache;
  if (workers <= 1) {
    for (int tz = 0; tz < cfg.tilesZ; ++tz) {
      for (int tx = 0; tx < cfg.tilesX; ++tx) {
        if (dtStatusFailed(cache.buildNavMeshTilesAt(tx, tz, native.navMesh))) return false;
      }
    }
    return true;
  }
  // Layers were added in order to an empty cache, so a layer's slot is its place in the bake.
  const int layerCount = native.tileCount;
  for (int i = 0; i < layerCount; ++i) {
    const dtCompressedTile* t = cache.getTile(i);
    if (!t || !t->header) return false;
  }
  std::vector<NavMeshTileData> built(static_cast<size_t>(layerCount));
  std::vector<char> ok(static_cast<size_t>(layerCount), 0);
  RunOnWorkers<PolygonScratch>(layerCount, workers, [&](int i, PolygonScratch& scratch) {
    const size_t k = static_cast<size_t>(i);
    ok[k] = BuildPolygonTile(*cache.getTile(i), *cache.getParams(), scratch, built[k]) ? 1 : 0;
    return ok[k] != 0;
  });
  for (int tz = 0; tz < cfg.tilesZ; ++tz) {
    for (int tx = 0; tx < cfg.tilesX; ++tx) {
      dtCompressedTileRef refs[32];
      const int n = cache.getTilesAt(tx, tz, refs, 32);
      for (int j = 0; j < n; ++j) {
        const size_t k = cache.decodeTileIdTile(refs[j]);
        if (k >= built.size() || !ok[k]) return false;
        NavMeshTileData& tile = built[k];
        if (!tile.data) continue;
        if (dtStatusFailed(native.navMesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
          return false;
        }
        tile.data.release();
      }
    }
  }
  return true;
}

// Checks the tile grid of a bake against the limits before anything is allocated; `cfg` gets the
// grid size and tile counts. All sizes in 64 bits: huge layouts overflow int.
std::string CheckGrid(CellConfig& cfg) {
  // Rounded as rcCalcGridSize rounds, in double so that no size can overflow.
  const double cellsX = std::floor((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs + 0.5);
  const double cellsZ = std::floor((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs + 0.5);
  const double tilesX = std::max(1.0, std::ceil(cellsX / cfg.tileSize));
  const double tilesZ = std::max(1.0, std::ceil(cellsZ / cfg.tileSize));
  const double layers = tilesX * tilesZ * cfg.maxLayersPerTile;
  if (!(layers <= static_cast<double>(NavMeshBuilder::kMaxTileLayers))) {
    char text[200];
    std::snprintf(text, sizeof(text),
                  "the area needs %.0f x %.0f tiles of %d layers, more than the %lld tile layers a navmesh holds",
                  tilesX, tilesZ, cfg.maxLayersPerTile, NavMeshBuilder::kMaxTileLayers);
    return text;
  }
  const long long cellsPerLayer = static_cast<long long>(cfg.tileSize) * cfg.tileSize;
  const long long bytesPerLayer = static_cast<long long>(sizeof(dtTileCacheLayerHeader)) + 3 * cellsPerLayer;
  const long long bytes = static_cast<long long>(layers) * bytesPerLayer;
  if (bytes > NavMeshBuilder::kMaxLayerBytes) {
    char text[200];
    std::snprintf(text, sizeof(text), "the tile layers could take %lld MiB, more than the %lld MiB allowed",
                  bytes >> 20, NavMeshBuilder::kMaxLayerBytes >> 20);
    return text;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.gridWidth, &cfg.gridHeight);
  cfg.tilesX = std::max(1, (cfg.gridWidth + cfg.tileSize - 1) / cfg.tileSize);
  cfg.tilesZ = std::max(1, (cfg.gridHeight + cfg.tileSize - 1) / cfg.tileSize);
  if (static_cast<long long>(cfg.tilesX) * cfg.tilesZ * cfg.maxLayersPerTile > NavMeshBuilder::kMaxTileLayers) {
    return "the area needs more tile layers than a navmesh holds";
  }
  return {};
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
  tc.maxTiles = cfg.tilesX * cfg.tilesZ * cfg.maxLayersPerTile;  // within kMaxTileLayers (CheckGrid)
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

int NavMeshBuilder::WorkerCount(int requested, int tiles) {
  int workers = requested;
  if (workers <= 0) workers = UsableCores();
  return std::clamp(workers, 1, std::max(tiles, 1));
}

namespace {

CellConfig MakeCellConfig(const NavMeshBuildSettings& settings, const std::vector<float>& verts) {
  CellConfig cfg;
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.tileSize = settings.tileSize;
  cfg.border = cfg.walkableRadius + 3;
  cfg.maxLayersPerTile = settings.maxLayersPerTile;
  rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
  // Voxels round surface heights up to the next cell boundary. Putting the boundaries a hair
  // below whole multiples of the cell height keeps floors authored at such heights (0, 3.5 m...)
  // at their height instead of one cell above it.
  cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + 1e-3f * cfg.ch;
  // Room above the highest surface so agents standing on it fit inside the bounds.
  cfg.bmax[1] += settings.agentHeight;
  return cfg;
}

// Triangle bounds on the floor plane, to hand each tile only the triangles that touch it.
std::vector<float> FloorBounds(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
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
  return triBounds;
}

// Hands the layers to the tile cache in order; the cache owns (and frees) each one it accepts.
bool AddLayers(std::vector<NavMeshTileData>& layers, NavigationNative& out, std::string& error) {
  for (NavMeshTileData& layer : layers) {
    if (dtStatusFailed(out.tileCache->addTile(layer.data.get(), layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      return error = "tile cache is full", false;
    }
    layer.data.release();
    ++out.tileCount;
  }
  return true;
}

// Hands the polygon tiles to the navmesh in order; it owns (and frees) each one it accepts.
bool AddPolygonTiles(std::vector<NavMeshTileData>& tiles, NavigationNative& out) {
  for (NavMeshTileData& tile : tiles) {
    if (dtStatusFailed(out.navMesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) return false;
    tile.data.release();
  }
  return true;
}

// The navmesh of the bake from the cache file when it holds a usable one; warns once when the
// file is there but unusable (`native` may then be half filled and is to be thrown away).
bool LoadFromCache(const std::string& path, std::uint64_t key, const NavMeshLayerShape& shape,
                   NavigationNative& native) {
  NavMeshBakeCache::LoadResult cached = NavMeshBakeCache::Load(path, key, shape);
  std::string why = cached.why;
  if (cached.status == NavMeshBakeCache::LoadStatus::Loaded) {
    std::string ignored;
    if (AddLayers(cached.layers, native, ignored) && AddPolygonTiles(cached.polygonTiles, native)) return true;
    why = "holding tiles that do not fit together";
  }
  if (cached.status != NavMeshBakeCache::LoadStatus::Missing) {
    Log::Warning("Navigation: the navmesh cache " + path + " is " + why + "; baking again");
  }
  return false;
}

// Writes the baked mesh's layers (tile cache slot order, which is the order they were added in)
// and polygon tiles (navmesh slot order) to the cache; warns when that fails.
void SaveToCache(const std::string& path, std::uint64_t key, const NavMeshLayerShape& shape,
                 const NavigationNative& native) {
  std::vector<NavMeshTileView> layers, polygonTiles;
  for (int i = 0; i < native.tileCache->getTileCount(); ++i) {
    const dtCompressedTile* t = native.tileCache->getTile(i);
    if (t && t->header) layers.push_back({t->data, t->dataSize});
  }
  const dtNavMesh& mesh = *native.navMesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (t && t->header) polygonTiles.push_back({t->data, t->dataSize});
  }
  std::string error;
  if (!NavMeshBakeCache::Save(path, key, shape, layers, polygonTiles, error)) {
    Log::Warning("Navigation: could not keep the navmesh cache: " + error);
  }
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                         const NavMeshBuildSettings& settings, const NavMeshBakeOptions& options) {
  const auto started = std::chrono::steady_clock::now();
  NavMeshBuildResult result;
  result.error = CheckSettings(settings);
  if (result.error.empty()) result.error = CheckInput(vertices, indices);
  if (!result.error.empty()) return result;

  std::vector<float> verts;
  verts.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  CellConfig cfg = MakeCellConfig(settings, verts);
  result.error = CheckGrid(cfg);
  if (!result.error.empty()) return result;

  auto fresh = [&] {
    auto n = std::make_unique<NavigationNative>();
    n->settings = settings;
    std::memcpy(n->bmin, cfg.bmin, sizeof(cfg.bmin));
    std::memcpy(n->bmax, cfg.bmax, sizeof(cfg.bmax));
    return n;
  };
  std::unique_ptr<NavigationNative> native = fresh();
  if (!InitDetour(cfg, *native, result.error)) return result;

  const NavMeshLayerShape shape{cfg.tilesX, cfg.tilesZ, cfg.maxLayersPerTile, cfg.tileSize};
  const std::uint64_t key = options.cacheFolder.empty() ? 0 : NavMeshBakeCache::Key(vertices, indices, settings);
  const std::string cachePath = options.cacheFolder.empty() ? "" : NavMeshBakeCache::FilePath(options.cacheFolder, key);
  result.fromCache = !cachePath.empty() && LoadFromCache(cachePath, key, shape, *native);
  if (!result.fromCache) {
    if (!cachePath.empty() && native->tileCount > 0) {
      // A file that did not fit left tiles behind: start over.
      native = fresh();
      if (!InitDetour(cfg, *native, result.error)) return result;
    }
    std::vector<unsigned char> areas;
    MarkWalkable(verts, indices, settings.agentSlope, areas);
    const std::vector<float> triBounds = FloorBounds(vertices, indices);
    const BakeInput input{cfg, &verts, &indices, &areas, &triBounds};
    result.workerThreads = WorkerCount(options.workerThreads, cfg.tilesX * cfg.tilesZ);
    std::vector<NavMeshTileData> layers = RasterizeAll(input, result.workerThreads, result.error);
    if (!result.error.empty()) return result;
    if (layers.empty()) {
      result.error = "no walkable surface";
      return result;
    }
    if (!AddLayers(layers, *native, result.error)) return result;
    if (!BuildPolygonTiles(cfg, result.workerThreads, *native)) {
      result.error = "could not build the polygons of a tile";
      return result;
    }
    if (!cachePath.empty()) SaveToCache(cachePath, key, shape, *native);
  }
  native->polyCount = CountPolygons(*native->navMesh);
  result.tileLayers = native->tileCount;
  result.polygons = native->polyCount;
  result.mesh = std::move(native);
  result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace lb
