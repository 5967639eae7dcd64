#pragma once
// Small floors for the navigation tests, as triangle soups, and helpers to step an engine by
// physics steps.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace navtest {

struct Soup {
  std::vector<lb::Vector3> vertices;
  std::vector<int> indices;
  void Box(const lb::Vector3& min, const lb::Vector3& max) { lb::AppendBox(vertices, indices, min, max); }
};

constexpr float kWallHeight = 2.5f;

// A 20 m x 10 m slab (top at y = 0).
inline Soup Floor() {
  Soup s;
  s.Box({0, -0.2f, 0}, {20, 0, 10});
  return s;
}

// The floor with a wall across x = 10 from z = 0 to z = 8: the way round is the 2 m gap at z 8..10.
inline Soup FloorWithWall() {
  Soup s = Floor();
  s.Box({9.9f, 0, 0}, {10.1f, kWallHeight, 8});
  return s;
}

// The floor split by a wall at x = 10 with two 1.2 m doorways: A at z 2..3.2 and B at z 8..9.2.
inline Soup TwoDoorways() {
  Soup s = Floor();
  s.Box({9.9f, 0, 0}, {10.1f, kWallHeight, 2});
  s.Box({9.9f, 0, 3.2f}, {10.1f, kWallHeight, 8});
  s.Box({9.9f, 0, 9.2f}, {10.1f, kWallHeight, 10});
  return s;
}

// Physics steps of 0.02 s (one per frame).
inline void StepPhysics(lb::Engine& engine, int steps) {
  for (int i = 0; i < steps; ++i) engine.Step(0.02f);
}

}  // namespace navtest
