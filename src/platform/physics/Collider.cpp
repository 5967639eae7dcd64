/*
 * Links colliders to the physics world and finds the nearest point on their shapes. Enabling
 * registers a collider with the engine's PhysicsWorld; shape edits and transform changes are then
 * passed on through link_.world, and are dropped while that pointer is null. ClosestPoint takes a
 * different path: it works from Shape() and the current transform alone, so it needs no
 * registration. The accessors on hit and collision results go through the collider they hold.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace lb {

void Collider::OnEnable() { engine().Get<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (link_.world) link_.world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) { SetShapeField(isTrigger_, trigger); }

void Collider::ShapeChanged() {
  if (link_.world) link_.world->ColliderChanged(*this);
}

// A move is reported by the same call as a shape edit. The watch may have no owner, and the owner
// no world; either way the change is ignored.
void Collider::MoveWatch::OnTransformChanged(Transform&) {
  if (owner && owner->link_.world) owner->link_.world->ColliderChanged(*owner);
}

Rigidbody* Collider::attachedRigidbody() const {
  const std::uint64_t version = engine().objectsVersion();
  // The parent search is repeated only when objectsVersion() differs from the stored value. A null
  // result is cached too, which is why `known` is kept apart from the pointer.
  if (!bodyCache_.known || bodyCache_.version != version) {
    bodyCache_.body = gameObject().GetComponentInParent<Rigidbody>();
    bodyCache_.version = version;
    bodyCache_.known = true;
  }
  return bodyCache_.body;
}

Bounds Collider::bounds() const {
  // With no world, the result is a zero-size box at the object's position, without the shape's own
  // centre offset.
  if (!link_.world) return Bounds{transform().position(), Vector3::zero()};
  return link_.world->ColliderBounds(*this);
}

namespace {

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // For a = (0,-1,0), b = (0,1,0), p = (3,0.5,0), t = 3 / 4 and the result is (0,0.5,0). A
  // zero-length segment takes t = 0, which avoids 0 / 0 and yields a.
  const float t = len2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  // Region tests on the triangle's barycentric coordinates.
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // A non-positive vc puts p on the outer side of edge ab. With a = (0,0,0), b = (2,0,0), c =
  // (0,2,0), p = (1,-1,0): d1 = 2, d3 = -2, vc = -8, so the result is halfway along ab, (1,0,0).
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Only points that project inside the face get here; va, vb and vc are the weights of a, b and c
  // before normalising.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

// Box, sphere and capsule count as solid, so a point inside comes back as itself, up to rounding
// for the box. A mesh is treated as a surface, so even an enclosed point is moved onto a triangle.
Vector3 Collider::ClosestPoint(const Vector3& position) const {
  const ColliderShape s = Shape();
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  // Sizes use the absolute scale while the centre uses the signed one: a mirrored object shifts
  // its centre to the other side but keeps positive extents.
  const Vector3 abs{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // Work in the collider's unscaled frame: rotation about its scaled centre.
  const Vector3 centre = t.position() + t.rotation() * Vector3::Scale(scale, s.center);
  const Quaternion inv = Quaternion::Inverse(t.rotation());
  const Vector3 local = inv * (position - centre);
  switch (s.kind) {
    case ColliderShapeKind::Box: {
      const Vector3 half = Vector3::Scale(s.size, abs) * 0.5f;
      const Vector3 clamped{Mathf::Clamp(local.x, -std::fabs(half.x), std::fabs(half.x)),
                            Mathf::Clamp(local.y, -std::fabs(half.y), std::fabs(half.y)),
                            Mathf::Clamp(local.z, -std::fabs(half.z), std::fabs(half.z))};
      return centre + t.rotation() * clamped;
    }
    case ColliderShapeKind::Sphere: {
      // The largest axis scale applies, so the shape stays a sphere: radius 0.5 under scale
      // (1,2,3) gives 1.5.
      const float r = std::fabs(s.radius) * std::max({abs.x, abs.y, abs.z});
      if (local.sqrMagnitude() <= r * r) return position;
      return centre + t.rotation() * (local.normalized() * r);
    }
    case ColliderShapeKind::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      float across = 0.0f;
      for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, abs[i]);
      }
      const float r = std::fabs(s.radius) * across;
      // Half the length of the straight part, never negative. Height 2 and radius 0.5 along y
      // under scale (2,1,1) give r = 1 and half = 0, which leaves a sphere.
      const float half = std::max(std::fabs(s.height) * abs[axis] * 0.5f - r, 0.0f);
      Vector3 tip;
      tip[axis] = half;
      const Vector3 onAxis = ClosestOnSegment(local, -tip, tip);
      const Vector3 d = local - onAxis;
      // This also catches points on the axis, where d is zero and has no direction to normalise.
      if (d.sqrMagnitude() <= r * r) return position;
      return centre + t.rotation() * (onAxis + d.normalized() * r);
    }
    case ColliderShapeKind::Mesh: {
      const auto& v = *s.vertices;
      const auto& idx = *s.indices;
      Vector3 best = position;
      // Negative means no triangle has been measured yet; if none is usable, the query point
      // itself is returned.
      float bestDistance = -1.0f;
      const int n = static_cast<int>(v.size());
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Triangles with an index outside the vertex array are skipped, and the loop bound drops
        // an incomplete last triple.
        if (idx[i] < 0 || idx[i + 1] < 0 || idx[i + 2] < 0 || idx[i] >= n || idx[i + 1] >= n || idx[i + 2] >= n)
          continue;
        // Mesh vertices are in the object's local space, so this case uses the full transform
        // instead of `local` and `centre`.
        const Vector3 q = ClosestOnTriangle(t.InverseTransformPoint(position), v[static_cast<size_t>(idx[i])],
                                            v[static_cast<size_t>(idx[i + 1])], v[static_cast<size_t>(idx[i + 2])]);
        const Vector3 world = t.TransformPoint(q);
        const float d = (world - position).sqrMagnitude();
        if (bestDistance < 0.0f || d < bestDistance) {
          bestDistance = d;
          best = world;
        }
      }
      return best;
    }
  }
  return position;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // Raised before ShapeChanged so that the world already sees the new version when it is notified.
  ++meshVersion_;
  ShapeChanged();
}

void BoxCollider::Reflect(ComponentTypeBuilder<BoxCollider>& b) {
  // isTrigger_ is inherited, so its address has a base-class member type; the cast turns it into a
  // member pointer of the class being reflected.
  b.Field("isTrigger", static_cast<bool BoxCollider::*>(&BoxCollider::isTrigger_))
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_);
}
void SphereCollider::Reflect(ComponentTypeBuilder<SphereCollider>& b) {
  b.Field("isTrigger", static_cast<bool SphereCollider::*>(&SphereCollider::isTrigger_))
      .Field("center", &SphereCollider::center_)
      .Field("radius", &SphereCollider::radius_);
}
void CapsuleCollider::Reflect(ComponentTypeBuilder<CapsuleCollider>& b) {
  b.Field("isTrigger", static_cast<bool CapsuleCollider::*>(&CapsuleCollider::isTrigger_))
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

// ---------------------------------------------------------------- query results

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
// Unlike the RaycastHit accessors, which return null without a collider, these dereference it
// directly, so it must be set.
GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }
Rigidbody* Collision::rigidbody() const { return collider->attachedRigidbody(); }
GameObject& ControllerColliderHit::gameObject() const { return collider->gameObject(); }
Transform& ControllerColliderHit::transform() const { return collider->transform(); }
Rigidbody* ControllerColliderHit::rigidbody() const { return collider->attachedRigidbody(); }

}  // namespace lb
