/*
 * Keeps free lists of coroutine frames by size class for each thread: Allocate pops a frame and
 * Free pushes it back. The heap serves oversized frames, empty or full lists, and calls made after
 * the thread's lists are gone. Both derive the class from the byte count, so Free needs the size
 * Allocate was given.
 */
#include "platform/core/RoutineFramePool.h"

#include <new>

namespace lb {
namespace {

constexpr std::size_t kClasses = RoutineFramePool::kLargestPooled / RoutineFramePool::kClassBytes;

// The link is stored inside the freed frame itself, so the lists need no memory of their own.
struct FreeFrame {
  FreeFrame* next;
};

struct ThreadLists {
  FreeFrame* heads[kClasses] = {};
  int counts[kClasses] = {};
  ~ThreadLists();
};

// Plain flag without a destructor: still readable while thread-locals are being torn down, so a
// frame freed after the lists are gone goes straight back to the heap.
thread_local bool listsGone = false;
thread_local ThreadLists lists;

ThreadLists::~ThreadLists() {
  listsGone = true;
  for (std::size_t c = 0; c < kClasses; ++c) {
    while (FreeFrame* f = heads[c]) {
      heads[c] = f->next;
      ::operator delete(f);
    }
  }
}

std::size_t ClassOf(std::size_t bytes) {
  // Rounds up: 1 to 64 bytes give class 0, 65 gives 1 and 4096 gives 63, the last.
  return (bytes + RoutineFramePool::kClassBytes - 1) / RoutineFramePool::kClassBytes - 1;
}
std::size_t ClassBytes(std::size_t c) { return (c + 1) * RoutineFramePool::kClassBytes; }

}  // namespace

void* RoutineFramePool::Allocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kLargestPooled || listsGone) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  if (FreeFrame* f = lists.heads[c]) {
    lists.heads[c] = f->next;
    --lists.counts[c];
    return f;
  }
  // Allocates the full class size, so the block can later serve a larger frame of the same class.
  return ::operator new(ClassBytes(c));
}

void RoutineFramePool::Free(void* frame, std::size_t bytes) noexcept {
  if (!frame) return;
  if (bytes == 0 || bytes > kLargestPooled || listsGone) {
    ::operator delete(frame);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  if (lists.counts[c] >= kKeptPerClass) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = lists.heads[c];
  lists.heads[c] = f;
  ++lists.counts[c];
}

}  // namespace lb
