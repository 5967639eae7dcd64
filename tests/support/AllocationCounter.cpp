#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// ThreadSanitizer's runtime defines the global operator new and delete itself (to watch the memory
// they hand out), so a test program that defines them too does not link. Under it, allocations are
// counted through the runtime's malloc hook instead: every allocation of the program, operator new
// and malloc alike, with the same per-thread switch.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LASTBELL_COUNT_THROUGH_HOOKS 1
#endif
#endif
#if !defined(LASTBELL_COUNT_THROUGH_HOOKS) && defined(__SANITIZE_THREAD__)
#define LASTBELL_COUNT_THROUGH_HOOKS 1
#endif

#ifdef LASTBELL_COUNT_THROUGH_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace {
// Per thread: only the work of the thread that started counting is measured. Background threads
// (the config writer, scene preparation, the driver's own) keep their own schedule, and on a busy
// machine they would otherwise land inside whatever frame happens to be counted.
thread_local bool countingNow = false;
thread_local long allocations = 0;

#ifndef LASTBELL_COUNT_THROUGH_HOOKS
// Every form of operator new below allocates here and every operator delete frees with std::free,
// so any new may meet any delete (a sanitizer checks that allocation and release match; with
// only some forms replaced, the library's aligned or nothrow new would meet our free).
void* Allocate(std::size_t size) noexcept {
  testing_support::AllocationCounter::Note();
  return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  testing_support::AllocationCounter::Note();
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded ? rounded : align);
}

void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}
#else
void OnMalloc(const volatile void*, std::size_t) { testing_support::AllocationCounter::Note(); }
void OnFree(const volatile void*) {}
// Installed before main, as the replaced operators are in place before main.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
#endif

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

#ifndef LASTBELL_COUNT_THROUGH_HOOKS
// Replacing the global allocator with malloc/free is deliberate here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#endif
