#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> countingNow{false};
std::atomic<long> allocations{0};
}  // namespace

namespace testing_support {

void AllocationCounter::Start() {
  allocations = 0;
  countingNow = true;
}
long AllocationCounter::Stop() {
  countingNow = false;
  return allocations.load();
}
bool AllocationCounter::counting() { return countingNow.load(std::memory_order_relaxed); }
void AllocationCounter::Note() {
  if (counting()) allocations++;
}

}  // namespace testing_support

// Replacing the global allocator with malloc/free is deliberate here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  testing_support::AllocationCounter::Note();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  testing_support::AllocationCounter::Note();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
