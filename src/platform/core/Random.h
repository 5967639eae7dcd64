#pragma once
// The seedable shared generator (one per engine, seeded by --seed) and the generator type that
// components owning their own stream use; seed those from the shared one so a seeded run repeats.
#include <cstdint>
#include <random>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace lb {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t seed() const { return seed_; }

  // Uniform in [0, 1].
  float value();
  // Uniform float in [min, max] (either order).
  float Range(float min, float max);
  // Uniform integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Vector2 insideUnitCircle();
  // A fresh seed for a component's own generator.
  std::uint32_t NextSeed();

 private:
  std::uint32_t seed_ = 0;
  std::mt19937 engine_;
};

}  // namespace lb
