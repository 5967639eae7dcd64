#pragma once
// Counts the heap allocations of the calling thread while switched on. Linking this in replaces
// the global operator new of the test program with one that counts (it uses malloc, so the
// counter itself never allocates).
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
