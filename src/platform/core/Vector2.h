/*
 * Small float value types: a 2D vector with arithmetic and length, and a four-component one that
 * only stores and compares. Equality in both is approximate, so it suits change checks but not
 * hashing or exact keys.
 */
#pragma once
#include <cmath>

namespace lb {

struct Vector2 {
  float x = 0.0f, y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  // Each component may differ by just under 1e-5, so equality is not transitive: 0 equals
  // 0.000008, which equals 0.000016, yet 0 does not equal 0.000016.
  bool operator==(const Vector2& o) const { return std::fabs(x - o.x) < 1e-5f && std::fabs(y - o.y) < 1e-5f; }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors no longer than 1e-5 become zero, which avoids dividing by a vanishing length.
  Vector2 normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
};

struct Vector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Vector4& o) const {
    return std::fabs(x - o.x) < 1e-5f && std::fabs(y - o.y) < 1e-5f && std::fabs(z - o.z) < 1e-5f &&
           std::fabs(w - o.w) < 1e-5f;
  }
};

}  // namespace lb
