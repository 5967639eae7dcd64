#pragma once
// The p-th percentile (p in 0..1) of measured times, by the nearest rank; 0 for no times.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace bench_support {

inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[std::min(v.size() - 1, rank)];
}

}  // namespace bench_support
