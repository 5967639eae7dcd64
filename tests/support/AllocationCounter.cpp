#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: only the work of the thread that started counting is measured. Background threads
// (the config writer, scene preparation, the driver's own) keep their own schedule, and on a busy
// machine they would otherwise land inside whatever frame happens to be counted.
thread_local bool countingNow = false;
thread_local long allocations = 0;
}  // namespace

namespace testing_support {

void AllocationCounter::Start() {
  allocations = 0;
  countingNow = true;
}
long AllocationCounter::Stop() {
  countingNow = false;
  return allocations;
}
bool AllocationCounter::counting() { return countingNow; }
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
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
