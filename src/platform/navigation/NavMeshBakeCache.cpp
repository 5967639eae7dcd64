#include "platform/navigation/NavMeshBakeCache.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace lb {

void NavMeshTileLayer::DetourFree::operator()(unsigned char* p) const { dtFree(p); }

namespace {

// Bumped whenever the file layout or the meaning of a layer changes.
constexpr std::uint32_t kFormatVersion = 1;
constexpr char kMagic[8] = {'L', 'B', 'N', 'A', 'V', 'T', 'C', '\0'};
// A larger file is not a cache of ours (the school's is under a megabyte).
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;

struct FileHeader {
  char magic[8];
  std::uint32_t formatVersion;
  std::uint32_t layerCount;
  std::uint64_t key;
  std::int32_t tilesX, tilesZ;
  std::int32_t maxLayersPerTile, gridCells;
  std::uint64_t payloadBytes;
  std::uint64_t payloadChecksum;
};
static_assert(sizeof(FileHeader) == 56, "the header is written as it is laid out in memory");

// 64-bit FNV-1a: cheap, and good enough to tell inputs and damaged files apart (the file is
// our own, not a security boundary).
struct Fnv64 {
  std::uint64_t h = 14695981039346656037ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof(v));
  }
};

int LayerHeaderBytes() { return dtAlign4(static_cast<int>(sizeof(dtTileCacheLayerHeader))); }

// Why `layer` cannot be a layer of a bake of `shape`; empty when it can.
std::string CheckLayer(const unsigned char* data, std::uint32_t size, const NavMeshLayerShape& shape) {
  if (size < static_cast<std::uint32_t>(LayerHeaderBytes())) return "a layer is shorter than its header";
  dtTileCacheLayerHeader h;
  std::memcpy(&h, data, sizeof(h));
  if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) return "a layer has a foreign header";
  if (h.tx < 0 || h.tx >= shape.tilesX || h.ty < 0 || h.ty >= shape.tilesZ || h.tlayer < 0 ||
      h.tlayer >= shape.maxLayersPerTile) {
    return "a layer lies outside the tile grid";
  }
  if (h.width != shape.gridCells || h.height != shape.gridCells) return "a layer has the wrong grid size";
  // Pass-through layers hold heights, areas and connections: one byte each per cell.
  const std::uint32_t expected = static_cast<std::uint32_t>(LayerHeaderBytes() + 3 * h.width * h.height);
  if (size != expected) return "a layer's size does not match its grid";
  return {};
}

std::uint64_t PayloadChecksum(const std::vector<unsigned char>& bytes, size_t from) {
  Fnv64 f;
  f.Bytes(bytes.data() + from, bytes.size() - from);
  return f.h;
}

NavMeshBakeCache::LoadResult Damaged(std::string why) {
  NavMeshBakeCache::LoadResult r;
  r.status = NavMeshBakeCache::LoadStatus::Damaged;
  r.why = std::move(why);
  return r;
}

}  // namespace

std::uint64_t NavMeshBakeCache::Key(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                    const NavMeshBuildSettings& settings) {
  Fnv64 f;
  f.Value(kFormatVersion);
  f.Value(static_cast<std::uint32_t>(DT_TILECACHE_VERSION));
  f.Value(static_cast<std::uint32_t>(sizeof(dtTileCacheLayerHeader)));
  // Field by field: the struct's padding bytes are not part of the input.
  f.Value(settings.agentRadius);
  f.Value(settings.agentHeight);
  f.Value(settings.agentClimb);
  f.Value(settings.agentSlope);
  f.Value(settings.cellSize);
  f.Value(settings.cellHeight);
  f.Value(settings.tileSize);
  f.Value(settings.maxLayersPerTile);
  f.Value(settings.maxObstacles);
  f.Value(settings.maxEdgeError);
  f.Value(static_cast<std::uint64_t>(vertices.size()));
  for (const Vector3& v : vertices) {
    f.Value(v.x);
    f.Value(v.y);
    f.Value(v.z);
  }
  f.Value(static_cast<std::uint64_t>(indices.size()));
  f.Bytes(indices.data(), indices.size() * sizeof(int));
  return f.h;
}

std::string NavMeshBakeCache::FilePath(const std::string& folder, std::uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

NavMeshBakeCache::LoadResult NavMeshBakeCache::Load(const std::string& path, std::uint64_t key,
                                                    const NavMeshLayerShape& shape) {
  std::error_code ec;
  const std::uintmax_t fileBytes = std::filesystem::file_size(path, ec);
  if (ec) return {};  // no cache yet
  if (fileBytes < sizeof(FileHeader)) return Damaged("shorter than its header");
  if (fileBytes > kMaxFileBytes) return Damaged("too large to be a navmesh cache");
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<size_t>(fileBytes));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return Damaged("unreadable");
  }

  FileHeader h;
  std::memcpy(&h, bytes.data(), sizeof(h));
  if (std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0) return Damaged("not a navmesh cache");
  if (h.formatVersion != kFormatVersion) return Damaged("of another format version");
  if (h.key != key) return Damaged("for other geometry or settings");
  if (h.tilesX != shape.tilesX || h.tilesZ != shape.tilesZ || h.maxLayersPerTile != shape.maxLayersPerTile ||
      h.gridCells != shape.gridCells) {
    return Damaged("for another tile grid");
  }
  if (h.payloadBytes != fileBytes - sizeof(FileHeader)) return Damaged("truncated or padded");
  if (PayloadChecksum(bytes, sizeof(FileHeader)) != h.payloadChecksum) return Damaged("corrupt (checksum mismatch)");
  const std::uint64_t maxLayers = static_cast<std::uint64_t>(shape.tilesX) * static_cast<std::uint64_t>(shape.tilesZ) *
                                  static_cast<std::uint64_t>(shape.maxLayersPerTile);
  if (h.layerCount == 0 || h.layerCount > maxLayers) return Damaged("holding an impossible number of layers");

  LoadResult result;
  result.layers.reserve(h.layerCount);
  size_t at = sizeof(FileHeader);
  for (std::uint32_t i = 0; i < h.layerCount; ++i) {
    std::uint32_t size = 0;
    if (bytes.size() - at < sizeof(size)) return Damaged("truncated inside the layers");
    std::memcpy(&size, bytes.data() + at, sizeof(size));
    at += sizeof(size);
    if (bytes.size() - at < size) return Damaged("truncated inside the layers");
    if (std::string why = CheckLayer(bytes.data() + at, size, shape); !why.empty()) return Damaged(why);
    NavMeshTileLayer layer;
    layer.data.reset(static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM)));
    if (!layer.data) return Damaged("too large for memory");
    std::memcpy(layer.data.get(), bytes.data() + at, size);
    layer.size = static_cast<int>(size);
    result.layers.push_back(std::move(layer));
    at += size;
  }
  if (at != bytes.size()) return Damaged("followed by stray bytes");
  result.status = LoadStatus::Loaded;
  return result;
}

bool NavMeshBakeCache::Save(const std::string& path, std::uint64_t key, const NavMeshLayerShape& shape,
                            const std::vector<NavMeshTileLayer>& layers, std::string& error) {
  std::vector<unsigned char> bytes(sizeof(FileHeader));
  for (const NavMeshTileLayer& layer : layers) {
    const auto size = static_cast<std::uint32_t>(layer.size);
    const auto* sizeBytes = reinterpret_cast<const unsigned char*>(&size);
    bytes.insert(bytes.end(), sizeBytes, sizeBytes + sizeof(size));
    bytes.insert(bytes.end(), layer.data.get(), layer.data.get() + layer.size);
  }
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.formatVersion = kFormatVersion;
  h.layerCount = static_cast<std::uint32_t>(layers.size());
  h.key = key;
  h.tilesX = shape.tilesX;
  h.tilesZ = shape.tilesZ;
  h.maxLayersPerTile = shape.maxLayersPerTile;
  h.gridCells = shape.gridCells;
  h.payloadBytes = bytes.size() - sizeof(FileHeader);
  h.payloadChecksum = PayloadChecksum(bytes, sizeof(FileHeader));
  std::memcpy(bytes.data(), &h, sizeof(h));

  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) return error = "cannot create " + target.parent_path().string() + ": " + ec.message(), false;
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return error = "cannot write " + temporary, false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return error = "cannot replace " + path, false;
  }
  return true;
}

}  // namespace lb
