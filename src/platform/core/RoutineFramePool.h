#pragma once
// Recycles coroutine frames so starting a routine in a warm game costs no heap allocation (a
// footstep, a fade or a timed hint starts one every few frames). Frames are grouped by size in
// 64-byte classes up to 4 KiB; bigger frames go straight to the heap. Each thread keeps its own
// lists, so no lock is taken; a frame freed on another thread than the one that made it simply
// joins that thread's lists.
#include <cstddef>

namespace lb {

class RoutineFramePool {
 public:
  static constexpr std::size_t kClassBytes = 64;
  static constexpr std::size_t kLargestPooled = 4096;
  // Frames kept per size class; more than that are handed back to the heap.
  static constexpr int kKeptPerClass = 256;

  static void* Allocate(std::size_t bytes);
  static void Free(void* frame, std::size_t bytes) noexcept;
};

}  // namespace lb
