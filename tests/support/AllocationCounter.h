#pragma once
// Counts the heap allocations of the calling thread while switched on. Linking this in replaces
// every form of the global operator new and delete of the test program (plain, array, sized,
// nothrow and aligned) with ones on malloc and free, the new ones counting (so the counter itself
// never allocates, and any new may meet any delete, as a sanitizer checks). Under
// ThreadSanitizer, whose runtime owns operator new and delete, it counts through the runtime's
// malloc hook instead, which also sees plain malloc: a count there may be higher, never lower.
namespace testing_support {

class AllocationCounter {
 public:
  // Resets the count and starts counting.
  static void Start();
  // Stops counting and returns the number of allocations since Start.
  static long Stop();
  static bool counting();
  // Counts one allocation made by some other allocator (e.g. a library's own hook).
  static void Note();
};

}  // namespace testing_support
