/*
 * Supplies the tile cache's helpers and owns the Detour objects. Layers pass through the
 * compressor as plain copies. Rebuild scratch comes from one block that is rewound by reset, with
 * heap blocks as fallback. The mesh process turns area ids into the flags that the query filter
 * tests.
 */
#include "platform/navigation/NavigationNative.h"

#include <cstdlib>
#include <cstring>

namespace lb {

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                         const int maxCompressedSize, int* compressedSize) {
  // Checked before the copy, so a short destination is left untouched.
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

namespace {
// Blocks handed out past the end of the buffer during one rebuild; freed at the next reset.
constexpr size_t kMaxOverflowBlocks = 256;
}  // namespace

LinearTileAllocator::LinearTileAllocator(size_t initialCapacity)
    : buffer(static_cast<unsigned char*>(std::malloc(initialCapacity))), capacity(initialCapacity) {
  overflow.reserve(kMaxOverflowBlocks);
}

LinearTileAllocator::~LinearTileAllocator() {
  ReleaseOverflow();
  std::free(buffer);
}

void LinearTileAllocator::ReleaseOverflow() {
  for (void* p : overflow) std::free(p);
  overflow.clear();
}

void LinearTileAllocator::reset() {
  ReleaseOverflow();
  // A rebuild that did not fit grows the block once, so the next one stays inside it.
  if (high > capacity) {
    // Old contents are dropped, since a reset ends the use of all earlier blocks. With capacity
    // 32768 and high 40000 the new block has 60000 bytes.
    std::free(buffer);
    capacity = high + high / 2;
    buffer = static_cast<unsigned char*>(std::malloc(capacity));
  }
  top = 0;
  used = 0;
}

void* LinearTileAllocator::alloc(const size_t size) {
  // Rounds up to a multiple of 16 to keep blocks aligned: 20 becomes 32.
  const size_t aligned = (size + 15u) & ~size_t{15};
  // Counts requests that miss the block too, so reset learns the full need.
  used += aligned;
  if (used > high) high = used;
  if (buffer && top + aligned <= capacity) {
    void* p = buffer + top;
    top += aligned;
    return p;
  }
  // The limit equals the reserved capacity, so push_back never reallocates the list.
  if (overflow.size() >= kMaxOverflowBlocks) return nullptr;
  void* p = std::malloc(aligned);
  if (p) overflow.push_back(p);
  return p;
}

void WalkableMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    // Must precede the flag: area 0 gives flag 1, while the library's 63 would give 1 << 15.
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = kNavAreaWalkable;
    polyFlags[i] = static_cast<unsigned short>(1u << (polyAreas[i] & 15u));
  }
}

NavigationNative::NavigationNative() {
  filter.setIncludeFlags(0xFFFF);
  filter.setExcludeFlags(0);
}

NavigationNative::~NavigationNative() {
  // The query goes first because it refers to the mesh.
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(tileCache);
  dtFreeNavMesh(navMesh);
}

}  // namespace lb
