/*
 * Writes the tiles of a baked navmesh to one binary file and reads them back, checking them on the
 * way in. Key hashes the bake's input and FilePath turns that hash into a file name, so changed
 * input leads to another file. Save lays out a 64-byte header, then each layer and each polygon
 * tile as a 4-byte size and its bytes; Load walks the same order, so the two must change together.
 * Load compares the header with what the caller expects, then the checksum, and only then runs
 * CheckLayer or CheckPolygonTile on each blob before copying it.
 */
#include "platform/navigation/NavMeshBakeCache.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/storage/FileSystem.h"

namespace lb {

// Must stay paired with the dtAlloc in Load: Detour's allocator can be replaced, so plain delete[]
// could free with the wrong one.
void NavMeshTileData::DetourFree::operator()(unsigned char* p) const { dtFree(p); }

namespace {

// Bumped whenever the file layout or the meaning of a layer changes.
constexpr std::uint32_t kFormatVersion = 2;
constexpr char kMagic[8] = {'L', 'B', 'N', 'A', 'V', 'T', 'C', '\0'};
// A larger file is not a cache of ours (the school's is under a megabyte).
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;

// The fields add up to 64 bytes with no padding between them, in the machine's own byte order.
// Changing their order, size or meaning changes the file format, so kFormatVersion has to go up
// with it.
struct FileHeader {
  char magic[8];
  std::uint32_t formatVersion;
  std::uint32_t layerCount;
  std::uint64_t key;
  std::int32_t tilesX, tilesZ;
  std::int32_t maxLayersPerTile, gridCells;
  std::uint64_t payloadBytes;
  std::uint64_t payloadChecksum;
  std::uint32_t polygonTileCount;
  std::uint32_t reserved;
};
static_assert(sizeof(FileHeader) == 64, "the header is written as it is laid out in memory");

// FNV-1a over 64-bit words (then the tail byte by byte): cheap, and good enough to tell inputs
// and damaged files apart (the file is our own, not a security boundary).
struct Fnv64 {
  std::uint64_t h = 14695981039346656037ull;
  // 20 bytes are hashed as two words and four single bytes. The split is part of the result: two
  // calls of 4 bytes do not give the hash of one call with 8, so regrouping calls changes the
  // keys. memcpy is used because `data` may be unaligned for a 64-bit read.
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof(word));
      h = (h ^ word) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  // Hashes the object's raw bytes, so T must be a type without padding or pointers.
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
  // The grid size was matched against `shape` above, so this product comes from expected values.
  // For 51 x 51 cells the grids take 3 * 51 * 51 = 7803 bytes after the header.
  if (size != expected) return "a layer's size does not match its grid";
  return {};
}

// Bytes a polygon tile with the counts of `h` takes, laid out as Detour lays it out.
std::uint64_t PolygonTileBytes(const dtMeshHeader& h) {
  // Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8. The sum is done in 64 bits so that large
  // counts from the file can't wrap to a matching size.
  auto a4 = [](std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; };
  auto n = [](int count) { return static_cast<std::uint64_t>(count); };
  return a4(sizeof(dtMeshHeader)) + a4(sizeof(float) * 3 * n(h.vertCount)) + a4(sizeof(dtPoly) * n(h.polyCount)) +
         a4(sizeof(dtLink) * n(h.maxLinkCount)) + a4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
         a4(sizeof(float) * 3 * n(h.detailVertCount)) + a4(4 * n(h.detailTriCount)) +
         a4(sizeof(dtBVNode) * n(h.bvNodeCount)) + a4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
}

// Why `data` cannot be a polygon tile of a bake of `shape`; empty when it can. Every index a query
// follows is checked against its array.
std::string CheckPolygonTile(const unsigned char* data, std::uint32_t size, const NavMeshLayerShape& shape) {
  if (size < sizeof(dtMeshHeader)) return "a polygon tile is shorter than its header";
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "a polygon tile has a foreign header";
  if (h.x < 0 || h.x >= shape.tilesX || h.y < 0 || h.y >= shape.tilesZ || h.layer < 0 ||
      h.layer >= shape.maxLayersPerTile) {
    return "a polygon tile lies outside the tile grid";
  }
  // The signs are checked before PolygonTileBytes casts the counts to unsigned. One detail mesh
  // per polygon lets the loop below use the same index for both arrays, and 0xffff is the limit
  // because polygons store vertex indices in 16 bits.
  if (h.polyCount <= 0 || h.vertCount <= 0 || h.maxLinkCount < 0 || h.detailMeshCount != h.polyCount ||
      h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount != 0 ||
      h.vertCount > 0xffff) {
    return "a polygon tile has impossible counts";
  }
  // Has to come before the pointer steps below: once the counts add up to exactly `size`, every
  // array they describe lies inside the blob.
  if (PolygonTileBytes(h) != size) return "a polygon tile's size does not match its counts";
  const unsigned char* at = data + dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount);
  const auto* polys = reinterpret_cast<const dtPoly*>(at);
  at += dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount);
  const auto* details = reinterpret_cast<const dtPolyDetail*>(at);
  at += dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) + dtAlign4(sizeof(float) * 3 * h.detailVertCount);
  const unsigned char* tris = at;
  at += dtAlign4(4 * h.detailTriCount);
  const auto* nodes = reinterpret_cast<const dtBVNode*>(at);
  for (int i = 0; i < h.polyCount; ++i) {
    // Copied out rather than read in place: blobs are packed in the file behind their sizes, and a
    // layer of 7803 grid bytes leaves whatever follows it unaligned.
    dtPoly poly;
    std::memcpy(&poly, &polys[i], sizeof(poly));
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND) {
      return "a polygon tile holds a malformed polygon";
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      const unsigned nei = poly.neis[j];
      // Detour stores a neighbour inside the tile as its index plus one, with 0 for a solid edge,
      // so a value equal to polyCount is still valid. Edges flagged DT_EXT_LINK hold a tile side
      // instead of an index and skip the check.
      if (poly.verts[j] >= h.vertCount || (!(nei & DT_EXT_LINK) && nei > static_cast<unsigned>(h.polyCount))) {
        return "a polygon tile's polygon points outside the tile";
      }
    }
    dtPolyDetail d;
    std::memcpy(&d, &details[i], sizeof(d));
    // Added in 64 bits: a vertBase of 4294967295 plus 1 would wrap to 0 in 32 bits and pass.
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount)) {
      return "a polygon tile's detail mesh points outside the tile";
    }
    for (unsigned t = 0; t < d.triCount; ++t) {
      const unsigned char* tri = tris + (static_cast<size_t>(d.triBase) + t) * 4;
      for (int k = 0; k < 3; ++k) {
        // Indices below poly.vertCount mean the polygon's own corners, higher ones its extra
        // detail vertices. With 4 corners and 2 extra vertices, 0 to 5 are valid. The fourth byte
        // of a triangle holds flags and is not an index.
        if (tri[k] >= poly.vertCount + d.vertCount) return "a polygon tile's detail triangle points outside the tile";
      }
    }
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    dtBVNode node;
    std::memcpy(&node, &nodes[i], sizeof(node));
    // A leaf holds a polygon index; an inner node holds a negative number, the count of nodes to
    // skip when its box is missed.
    if (node.i >= h.polyCount || -node.i > h.bvNodeCount) return "a polygon tile's bounding tree points outside it";
  }
  return {};
}

// Starts at `from` because the checksum itself sits in the header. Header fields are therefore not
// covered, and Load compares them one by one.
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
  // The format versions and struct sizes go in first, so a Detour with another layout looks for
  // another file name. A new bake setting needs its own line below, or a file baked with its old
  // value would still match.
  f.Value(kFormatVersion);
  f.Value(static_cast<std::uint32_t>(DT_TILECACHE_VERSION));
  f.Value(static_cast<std::uint32_t>(sizeof(dtTileCacheLayerHeader)));
  f.Value(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
  f.Value(static_cast<std::uint32_t>(sizeof(dtMeshHeader)));
  f.Value(static_cast<std::uint32_t>(sizeof(dtPoly)));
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
  // Hashing each count ahead of its elements keeps the border between vertices and indices part of
  // the key.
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
  // Padded with zeros to 16 digits: key 0x2a gives "navmesh-000000000000002a.bin", 28 characters
  // plus the terminator.
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

NavMeshBakeCache::LoadResult NavMeshBakeCache::Load(const std::string& path, std::uint64_t key,
                                                    const NavMeshLayerShape& shape) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to a file that is gone doesn't count as
  // Missing and goes on to the read. The empty result returned here has the status Missing.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return {};
  // The header first: its payload size must match the file's before the rest is read, so a huge
  // or foreign file costs one small read.
  std::string text, why;
  std::uint64_t fileBytes = 0;
  if (!FileSystem::ReadPrefix(path, sizeof(FileHeader), text, fileBytes, why, kMaxFileBytes))
    return Damaged(why.rfind(path + ": ", 0) == 0 ? why.substr(path.size() + 2) : why);
  if (fileBytes < sizeof(FileHeader) || text.size() < sizeof(FileHeader)) return Damaged("shorter than its header");
  FileHeader head;
  std::memcpy(&head, text.data(), sizeof(head));
  if (std::memcmp(head.magic, kMagic, sizeof(kMagic)) != 0) return Damaged("not a navmesh cache");
  if (head.payloadBytes != fileBytes - sizeof(FileHeader)) return Damaged("truncated or padded");
  // The file is opened a second time here, so its size is compared with the one from the first
  // read.
  if (!FileSystem::ReadAllText(path, text, why, static_cast<std::size_t>(fileBytes)) || text.size() != fileBytes)
    return Damaged("changed while it was read");
  const std::vector<unsigned char> bytes(text.begin(), text.end());
  text = std::string();

  // The header is taken again from the second read, and the magic and payload size are tested
  // again, because the file may have been replaced between the two reads.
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
  // Widened before multiplying so the product can't overflow an int: 10 x 10 tiles of 4 layers
  // allow 400. Bounding the counts here also bounds the reserve in readBlobs. A polygon tile is
  // built from one layer, so there can't be more of them than layers.
  const std::uint64_t maxLayers = static_cast<std::uint64_t>(shape.tilesX) * static_cast<std::uint64_t>(shape.tilesZ) *
                                  static_cast<std::uint64_t>(shape.maxLayersPerTile);
  if (h.layerCount == 0 || h.layerCount > maxLayers || h.polygonTileCount > h.layerCount) {
    return Damaged("holding an impossible number of tiles");
  }

  LoadResult result;
  size_t at = sizeof(FileHeader);
  // Reads `count` blobs of at most the rest of the file, each checked by `check`.
  auto readBlobs = [&](std::uint32_t count, auto check, std::vector<NavMeshTileData>& out) -> std::string {
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t size = 0;
      // `at` never passes bytes.size(), so the subtraction can't wrap. Comparing against what is
      // left, rather than testing at + size, also avoids an overflow there.
      if (bytes.size() - at < sizeof(size)) return "truncated inside the tiles";
      std::memcpy(&size, bytes.data() + at, sizeof(size));
      at += sizeof(size);
      if (bytes.size() - at < size) return "truncated inside the tiles";
      if (std::string why = check(bytes.data() + at, size, shape); !why.empty()) return why;
      NavMeshTileData blob;
      // Reached only after `check` has passed, so a rejected blob costs no allocation.
      blob.data.reset(static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM)));
      if (!blob.data) return "too large for memory";
      std::memcpy(blob.data.get(), bytes.data() + at, size);
      blob.size = static_cast<int>(size);
      out.push_back(std::move(blob));
      at += size;
    }
    return {};
  };
  // Damaged builds a fresh result, so blobs read before the failure are freed with `result` and
  // the caller gets no partial bake.
  if (std::string why = readBlobs(h.layerCount, CheckLayer, result.layers); !why.empty()) return Damaged(why);
  if (std::string why = readBlobs(h.polygonTileCount, CheckPolygonTile, result.polygonTiles); !why.empty()) {
    return Damaged(why);
  }
  if (at != bytes.size()) return Damaged("followed by stray bytes");
  result.status = LoadStatus::Loaded;
  return result;
}

bool NavMeshBakeCache::Save(const std::string& path, std::uint64_t key, const NavMeshLayerShape& shape,
                            const std::vector<NavMeshTileView>& layers,
                            const std::vector<NavMeshTileView>& polygonTiles, std::string& error) {
  // Leaves 64 bytes for the header, which is filled in last because it needs the size and checksum
  // of the finished payload.
  std::vector<unsigned char> bytes(sizeof(FileHeader));
  for (const auto* list : {&layers, &polygonTiles}) {
    for (const NavMeshTileView& blob : *list) {
      const auto size = static_cast<std::uint32_t>(blob.size);
      const auto* sizeBytes = reinterpret_cast<const unsigned char*>(&size);
      bytes.insert(bytes.end(), sizeBytes, sizeBytes + sizeof(size));
      bytes.insert(bytes.end(), blob.data, blob.data + blob.size);
    }
  }
  // Value-initialised so that `reserved` is written as zero.
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.formatVersion = kFormatVersion;
  h.layerCount = static_cast<std::uint32_t>(layers.size());
  h.polygonTileCount = static_cast<std::uint32_t>(polygonTiles.size());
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
  // The comma operator sets `error` first and then returns false. Without a parent path `ec` is
  // still clear and this is passed over.
  if (ec) return error = "cannot create " + target.parent_path().string() + ": " + ec.message(), false;
  // Earlier builds wrote through a fixed "<path>.tmp"; one left by a killed start (or planted in
  // its place) is removed, never written through.
  std::filesystem::remove(path + ".tmp", ec);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return FileSystem::AtomicReplace(path, text, error);
}

}  // namespace lb
