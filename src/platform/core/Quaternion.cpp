/*
 * Builds, applies and blends rotations stored as quaternions, with angles given in degrees. Euler
 * composes three AngleAxis turns, and eulerAngles undoes that same order, so the two must change
 * together. RotateTowards measures the gap with Angle and hands a fraction of it to Slerp, which
 * falls back to Lerp for close rotations.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

namespace lb {

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.normalized();
  // A quaternion stores half the angle: 90 degrees about y gives y and w of about 0.7071.
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  // Roll about z, then pitch about x, then yaw about y: q = qy * qx * qz.
  return AngleAxis(yaw, Vector3::up()) * AngleAxis(pitch, Vector3::right()) * AngleAxis(roll, Vector3::forward());
}

Vector3 Quaternion::operator*(const Vector3& v) const {
  const Vector3 u{x, y, z};
  // Expands q * v * conjugate(q) into two cross products. This holds only for a unit quaternion;
  // another length would distort the vector.
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-9f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  const Quaternion q = normalized();
  const float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
  float pitch, yaw, roll;
  // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and yaw
  // carries the combined turn. The branch also keeps asin's argument within its domain.
  if (std::fabs(sinPitch) >= 0.99999f) {
    pitch = std::copysign(90.0f, sinPitch);
    yaw = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    roll = 0.0f;
  } else {
    pitch = std::asin(sinPitch) * Mathf::Rad2Deg;
    yaw = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    roll = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  auto wrap = [](float a) {
    float r = std::fmod(a, 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here. A tiny negative angle would round to 360,
    // which the next line turns into 0.
    if (r < 0.0f) r += 360.0f;
    if (r >= 359.9999f) r = 0.0f;
    return r;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-10f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::forward(), f);  // looking straight up/down
  // Reached when the direction is parallel to both `up` and the forward axis, leaving no cross
  // product to use.
  if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();
  r.Normalize();
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix columns are r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves for a component large enough to divide by; s is four times that component
  // and about 2 or more. For a half turn about y the diagonal is -1, 1, -1, so the m11 branch
  // gives s = 4 and y = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized(), b = to.normalized();
  const float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions have a zero cross product, so a perpendicular axis is chosen, using up
  // when `a` lies along right.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and w is 1 + cos, which normalise to the half-angle form
  // without trigonometry.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding from
  // making acos return NaN.
  const float d = std::fmin(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  return d > 0.9999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // Flipping b when the dot product is negative blends along the shorter arc.
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                    a.w + (b.w * sign - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  float cosom = Dot(a, b);
  Quaternion end = b;
  if (cosom < 0.0f) {
    cosom = -cosom;
    end = {-b.x, -b.y, -b.z, -b.w};
  }
  // For nearly equal rotations sinom approaches zero and the weights below would lose precision.
  // `end` is already flipped, so Lerp does not flip it again.
  if (cosom > 0.9995f) return Lerp(a, end, t);
  const float omega = std::acos(cosom);
  const float sinom = std::sin(omega);
  const float s0 = std::sin((1.0f - t) * omega) / sinom;
  const float s1 = std::sin(t * omega) / sinom;
  return Quaternion{a.x * s0 + end.x * s1, a.y * s0 + end.y * s1, a.z * s0 + end.z * s1, a.w * s0 + end.w * s1}
      .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Returning here also avoids dividing by zero below.
  if (angle <= 0.0f) return to;
  // With 90 degrees left and a limit of 30, t is 1/3. A limit beyond the gap is capped at 1 and
  // does not overshoot.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

}  // namespace lb
