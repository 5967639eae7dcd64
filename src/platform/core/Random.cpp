/*
 * Everything here draws from one 32-bit Mersenne Twister, so a seed and the order of calls fix the
 * results; the rejection loops use a varying number of draws.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace lb {

void Random::Seed(std::uint32_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

float Random::value() {
  // 24 random bits give every float in [0, 1] on a uniform grid, including 1.
  const std::uint32_t bits = engine_() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Subtracts in 64 bits because max - min can exceed int, as with INT_MIN and INT_MAX.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling avoids modulo bias.
  const std::uint32_t limit = (0xFFFFFFFFu / span) * span;
  std::uint32_t r;
  // With span 10, limit is 4294967290, so the six highest draws are redrawn and each remainder
  // stays equally likely.
  do {
    r = engine_();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 v = insideUnitSphere();
    // Vectors of length 0.01 or less are redrawn, since they are too short to normalize
    // accurately.
    if (v.sqrMagnitude() > 1e-4f) return v.normalized();
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

std::uint32_t Random::NextSeed() { return engine_(); }

}  // namespace lb
