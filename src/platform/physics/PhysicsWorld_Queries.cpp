// PhysicsWorld: rays, line casts, sphere casts and overlaps, and the static geometry export.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace lb {

namespace {

// Caps the length of rays and sweeps so that Bullet gets a finite end point: an infinite
// maxDistance becomes a cast of 10000, and hit fractions are then scaled by that capped length.
constexpr float kMaxRayLength = 10000.0f;

// The filter every query applies: layer mask and trigger choice.
struct QueryFilter {
  const PhysicsWorld::Impl* impl;
  LayerMask mask;
  bool triggers;

  // Runs in each callback's needsCollision, before Bullet does the exact shape test. The owner tag
  // is checked first, so LayerOf and IsTriggerObject see only objects tagged as a collider or a
  // body. The answer is per Bullet object: a body made of several colliders is accepted or refused
  // as a whole.
  bool Accepts(const btCollisionObject* object) const {
    const int owner = object->getUserIndex2();
    if (owner != kOwnerCollider && owner != kOwnerBody) return false;
    if (!mask.Contains(impl->LayerOf(object))) return false;
    return triggers || !impl->IsTriggerObject(object);
  }
};

// UseGlobal defers to the world's queriesHitTriggers at the moment of the query; Collide overrides
// it, and any other value leaves triggers out.
bool HitTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

// Bullet passes no shape info for a plain convex shape, so -1 stands for "no child" when the
// result goes on to ColliderOf.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  // Compound children report their index here; meshes report a triangle (ignored for them).
  return info ? info->m_triangleIndex : -1;
}

// One hit per collider in the *All queries: a later, nearer hit on the same collider replaces
// the earlier one.
void KeepNearest(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
  // A linear scan keeps the list free of duplicates without a second container. With hits at 4.0
  // and then 2.5 on one collider, a single entry at 2.5 remains; on a tie the first one stays.
  for (RaycastHit& h : hits) {
    if (h.collider == hit.collider) {
      if (hit.distance < h.distance) h = hit;
      return;
    }
  }
  hits.push_back(hit);
}

// Keeps the raw Bullet object and child index of the nearest hit; Raycast turns them into a
// Collider once, after the test has finished. A null `object` means nothing was hit, and `child`
// and `normal` have meaning only when it is set.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  const btCollisionObject* object = nullptr;
  int child = -1;
  btVector3 normal;
  explicit ClosestRay(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // m_closestHitFraction starts at 1, so a hit exactly at the ray's end still counts. A hit at
    // the same fraction as the current best replaces it.
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    // The base class's m_collisionObject is set too, because its hasHit() reads that field.
    m_collisionObject = object = r.m_collisionObject;
    child = ChildIndex(r.m_localShapeInfo);
    // A normal given in the object's space needs only the rotation part of the transform, since it
    // is a direction and must not be shifted by the object's position.
    normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Gathers hits along the whole ray by never lowering the closest fraction, which would make Bullet
// skip whatever lies farther away. `hits` belongs to the caller and must outlive the test;
// `direction` must be unit length, because points are computed as origin + direction * distance.
struct RayAll final : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  std::vector<RaycastHit>* hits;
  Vector3 origin, direction;
  float length;
  RayAll(const QueryFilter& f, std::vector<RaycastHit>* out, Vector3 o, Vector3 d, float len)
      : filter(f), hits(out), origin(o), direction(d), length(len) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // The collider is looked up for each hit, not after the test, because one compound body can be
    // struck through several children and each of those colliders gets its own entry.
    Collider* c = filter.impl->ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c) return m_closestHitFraction;
    // Bullet reports a fraction of the ray, so 0.25 on a ray of length 40 is a distance of 10.
    const float distance = r.m_hitFraction * length;
    const Vector3 normal =
        FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    KeepNearest(*hits, RaycastHit{c, origin + direction * distance, normal, distance});
    return m_closestHitFraction;  // keep 1: every hit along the whole ray
  }
};

// The sweep counterpart of ClosestRay: SphereCast reads the object, child, normal and point after
// the test, and only when `object` is set.
struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  const btCollisionObject* object = nullptr;
  int child = -1;
  btVector3 normal, point;
  explicit ClosestSweep(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Something the sphere already overlaps at its start is not a hit.
    if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    // Returning the current best leaves the sweep's range as it was, while returning a smaller
    // fraction lets Bullet discard anything farther.
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    child = ChildIndex(r.m_localShapeInfo);
    normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite the field's name this point is in world space; Bullet's own closest-convex callback
    // copies it straight into its world hit point. It must therefore not be transformed by the
    // object's pose.
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};

// Collects one nearest hit per collider, like RayAll, but needs no origin or direction because
// Bullet supplies the contact point itself.
struct SweepAll final : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  std::vector<RaycastHit>* hits;
  float length;
  SweepAll(const QueryFilter& f, std::vector<RaycastHit>* out, float len) : filter(f), hits(out), length(len) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // The same rule as in ClosestSweep: a contact at fraction 0 is an overlap at the start and is
    // left out of the list.
    if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    Collider* c = filter.impl->ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c) return m_closestHitFraction;
    const float distance = r.m_hitFraction * length;
    const Vector3 normal =
        FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    // The point cannot be derived from `distance` as RayAll does, since that is how far the
    // sphere's centre travelled, while the contact lies on its surface.
    KeepNearest(*hits, RaycastHit{c, FromBt(r.m_hitPointLocal), normal, distance});
    return m_closestHitFraction;
  }
};

// Receives contact points, not objects, so one collider may arrive several times and `out` has to
// be checked for duplicates. `any` is set in both modes and is the only result when `out` is null.
struct OverlapCollect final : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  std::vector<Collider*>* out;  // null: only note whether anything touched
  bool any = false;
  OverlapCollect(const QueryFilter& f, std::vector<Collider*>* o) : filter(f), out(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap between the shapes, which Bullet may still report as a contact
    // point; only touching (0) or penetrating (below 0) pairs count as overlap.
    if (cp.getDistance() > 0.0f) return 0;
    // Bullet may present the query sphere as either side of the pair. The other object and its
    // child index must come from the same side, or the wrong collider of a compound would be
    // looked up.
    const bool queryIs0 = w0->getCollisionObject()->getUserIndex2() == kOwnerQuery;
    const btCollisionObject* other = queryIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = filter.impl->ColliderOf(other, queryIs0 ? index1 : index0);
    if (!c) return 0;
    any = true;
    if (out && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    return 0;
  }
};

// Sweeps a sphere of `radius` from `origin` along the unit `dir` for `length` metres.
void SweepSphere(const btCollisionWorld& world, float radius, const Vector3& origin, const Vector3& dir, float length,
                 btCollisionWorld::ConvexResultCallback& cb) {
  // The shape lives on the stack, which is enough because the sweep finishes before this returns.
  // Both poses use the identity rotation, as turning a sphere changes nothing.
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  world.convexSweepTest(&sphere, from, to, cb, 0.0f);
}

// Bullet reports hits in no distance order, so the *All queries sort at the end. Entries at equal
// distances come out in an unspecified order.
void SortByDistance(std::vector<RaycastHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

// Flush runs before the Bullet world is read, as in the other queries here. `hit` is written only
// on success, so on false the caller's value stays as it was.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) const {
  impl_->Flush();
  const Vector3 dir = direction.normalized();
  const float length = std::min(maxDistance, kMaxRayLength);
  // Written as !(length > 0) so that a NaN maxDistance is refused along with zero and negative
  // ones: std::min keeps a NaN first argument, and every comparison with NaN is false.
  if (dir == Vector3::zero() || !(length > 0.0f)) return false;
  const Vector3 end = origin + dir * length;
  ClosestRay cb(QueryFilter{impl_.get(), mask, HitTriggers(*this, triggers)});
  impl_->world->rayTest(ToBt(origin), ToBt(end), cb);
  if (!cb.object) return false;
  Collider* c = impl_->ColliderOf(cb.object, cb.child);
  if (!c) return false;
  hit.collider = c;
  // The fraction refers to the capped length, not to maxDistance. With maxDistance 50000 the ray
  // is 10000 long, and a fraction of 0.5 means 5000.
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal).normalized();
  return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) const {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) const {
  impl_->Flush();
  // Cleared before the input checks, so a zero direction or a bad length gives an empty list and
  // 0, not the results of an earlier call.
  hits.clear();
  const Vector3 dir = direction.normalized();
  const float length = std::min(maxDistance, kMaxRayLength);
  if (dir == Vector3::zero() || !(length > 0.0f)) return 0;
  RayAll cb(QueryFilter{impl_.get(), mask, HitTriggers(*this, triggers)}, &hits, origin, dir, length);
  impl_->world->rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
  SortByDistance(hits);
  return static_cast<int>(hits.size());
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask,
                            QueryTriggerInteraction triggers) const {
  // The unnormalized difference can be passed on because Raycast normalizes it; its magnitude
  // becomes maxDistance, so hit.distance is measured from `start`.
  const Vector3 d = end - start;
  const float length = d.magnitude();
  // Coinciding ends give no direction to cast along, so they count as no hit.
  if (length <= 0.0f) return false;
  return Raycast(start, d, hit, length, mask, triggers);
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, LayerMask mask,
                            QueryTriggerInteraction triggers) const {
  RaycastHit hit;
  return Linecast(start, end, hit, mask, triggers);
}

// hit.distance is how far the sphere's centre moves before contact, and hit.point is the contact
// itself. A sphere of radius 1 moving straight at a wall 5 away reports distance 4 and a point on
// the wall at 5.
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) const {
  impl_->Flush();
  const Vector3 dir = direction.normalized();
  const float length = std::min(maxDistance, kMaxRayLength);
  // A radius that is zero, negative or NaN is refused as well; a cast without thickness is
  // Raycast's job.
  if (dir == Vector3::zero() || !(length > 0.0f) || !(radius > 0.0f)) return false;
  ClosestSweep cb(QueryFilter{impl_.get(), mask, HitTriggers(*this, triggers)});
  SweepSphere(*impl_->world, radius, origin, dir, length, cb);
  if (!cb.object) return false;
  Collider* c = impl_->ColliderOf(cb.object, cb.child);
  if (!c) return false;
  hit.collider = c;
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = FromBt(cb.point);
  hit.normal = FromBt(cb.normal).normalized();
  return true;
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask,
                                QueryTriggerInteraction triggers) const {
  impl_->Flush();
  // Emptied before the checks, as in RaycastAll, so the returned count matches hits.size() on
  // every path.
  hits.clear();
  const Vector3 dir = direction.normalized();
  const float length = std::min(maxDistance, kMaxRayLength);
  if (dir == Vector3::zero() || !(length > 0.0f) || !(radius > 0.0f)) return 0;
  SweepAll cb(QueryFilter{impl_.get(), mask, HitTriggers(*this, triggers)}, &hits, length);
  SweepSphere(*impl_->world, radius, origin, dir, length, cb);
  SortByDistance(hits);
  return static_cast<int>(hits.size());
}

namespace {

// The colliders the sphere touches go to `out` (null: only whether any does).
bool OverlapTest(const PhysicsWorld& w, const Vector3& center, float radius, std::vector<Collider*>* out,
                 LayerMask mask, QueryTriggerInteraction triggers) {
  // Overlap tests share one sphere and one collision object held by Impl, so the radius and the
  // pose must both be set before each contactTest. For the same reason two overlap tests must not
  // run at once: the second would move the first one's sphere.
  PhysicsWorld::Impl& impl = w.impl();
  impl.Flush();
  if (!(radius > 0.0f)) return false;
  impl.querySphere->setUnscaledRadius(radius);
  impl.queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollect cb(QueryFilter{&impl, mask, HitTriggers(w, triggers)}, out);
  impl.world->contactTest(impl.queryObject.get(), cb);
  return cb.any;
}

}  // namespace

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                QueryTriggerInteraction triggers) const {
  // Has to happen here, because OverlapTest only appends and returns early on a bad radius.
  out.clear();
  OverlapTest(*this, center, radius, &out, mask, triggers);
  return static_cast<int>(out.size());
}

namespace {

// Works on broadphase bounds alone and never tests the actual shapes, so a collider can be listed
// when only its bounding box reaches into the query box.
struct BoxCollect final : btBroadphaseAabbCallback {
  QueryFilter filter;
  std::vector<Collider*>* out;
  BoxCollect(const QueryFilter& f, std::vector<Collider*>* o) : filter(f), out(o) {}
  void Add(Collider* c) {
    if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.Accepts(object)) return true;
    // A body has one broadphase entry for all its colliders. Its user index selects the entry in
    // `bodies`, whose children are indices into `colliders`; all of them are added, including
    // those lying outside the box.
    if (object->getUserIndex2() == kOwnerBody) {
      for (int child : filter.impl->bodies[static_cast<size_t>(object->getUserIndex())].children) {
        Add(filter.impl->colliders[static_cast<size_t>(child)].collider);
      }
    } else {
      // An object tagged as a collider stands for a single one, so there is no child index to
      // give.
      Add(filter.impl->ColliderOf(object, -1));
    }
    // True tells the broadphase to carry on; refused objects return it too, so the search does not
    // end early.
    return true;
  }
};

}  // namespace

int PhysicsWorld::CollidersInBox(const Vector3& min, const Vector3& max, std::vector<Collider*>& out, LayerMask mask,
                                 QueryTriggerInteraction triggers) const {
  impl_->Flush();
  out.clear();
  BoxCollect cb(QueryFilter{impl_.get(), mask, HitTriggers(*this, triggers)}, &out);
  // Taking Min and Max per axis lets the corners arrive in any order: (2, 0, 0) and (-1, 3, 1)
  // become (-1, 0, 0) and (2, 3, 1).
  impl_->broadphase->aabbTest(ToBt(Vector3::Min(min, max)), ToBt(Vector3::Max(min, max)), cb);
  return static_cast<int>(out.size());
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, LayerMask mask,
                               QueryTriggerInteraction triggers) const {
  // With a null list OverlapCollect skips the duplicate search and only records that something
  // touched.
  return OverlapTest(*this, center, radius, nullptr, mask, triggers);
}

// ---------------------------------------------------------------- static geometry

namespace {

// Appends 8 corners and 36 indices. The bits of i choose the signs of x, y and z, so corner 5
// (binary 101) is (+x, -y, +z); the face table depends on this numbering.
void AddBox(const btTransform& pose, const btVector3& half, std::vector<Vector3>& v, std::vector<int>& idx) {
  const int base = static_cast<int>(v.size());
  for (int i = 0; i < 8; ++i) {
    const btVector3 local((i & 1) ? half.x() : -half.x(), (i & 2) ? half.y() : -half.y(),
                          (i & 4) ? half.z() : -half.z());
    v.push_back(FromBt(pose * local));
  }
  // Two triangles per face; cross(v1 - v0, v2 - v0) points out of the box, so tops face up.
  static const int faces[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}, {0, 1, 5}, {0, 5, 4},
                                   {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
  for (const auto& f : faces) {
    // `base` shifts the box's own 0 to 7 past the vertices already in the list, so several shapes
    // can share one vertex array.
    for (int k : f) idx.push_back(base + k);
  }
}

}  // namespace

// Appends to both lists without clearing them, so the caller can gather several masks into one
// mesh. Existing indices stay valid because new vertices go at the end.
void PhysicsWorld::CollectStaticGeometry(std::vector<Vector3>& vertices, std::vector<int>& indices,
                                         LayerMask mask) const {
  impl_->Flush();
  for (const ColliderSlot& slot : impl_->colliders) {
    if (!slot.collider || !slot.shape || slot.kind == SlotKind::Trigger || slot.kind == SlotKind::Character) continue;
    // Colliders on a simulated body are left out since they move; those without a body or on a
    // kinematic one are kept.
    if (slot.body && !slot.body->isKinematic) continue;
    if (!mask.Contains(slot.collider->gameObject().layer())) continue;
    const btTransform pose = impl_->ShapePose(slot);
    switch (slot.built.kind) {
      case ColliderShapeKind::Box:
        // Bullet stores a box's half extents reduced by its collision margin; this getter adds the
        // margin back to give the full size.
        AddBox(pose, static_cast<const btBoxShape&>(*slot.shape).getHalfExtentsWithMargin(), vertices, indices);
        break;
      case ColliderShapeKind::Sphere: {
        // Spheres are exported as the box that encloses them: radius 0.5 gives a cube with sides
        // of 1.
        const float r = static_cast<const btSphereShape&>(*slot.shape).getRadius();
        AddBox(pose, btVector3(r, r, r), vertices, indices);
        break;
      }
      case ColliderShapeKind::Capsule: {
        btVector3 lo, hi;
        // The bounds are taken at the identity pose and only then posed by AddBox, so the box
        // turns with the capsule. Bounds of the posed capsule would be axis-aligned and too large
        // for a tilted one.
        slot.shape->getAabb(btTransform::getIdentity(), lo, hi);
        AddBox(pose, (hi - lo) * 0.5f, vertices, indices);
        break;
      }
      case ColliderShapeKind::Mesh: {
        const auto& mesh = *slot.mesh;
        const IndexedMeshArray& parts = const_cast<btTriangleMesh&>(mesh).getIndexedMeshArray();
        for (int p = 0; p < parts.size(); ++p) {
          const btIndexedMesh& part = parts[p];
          // Taken anew for each part, because a part's triangle indices count from its own first
          // vertex.
          const int base = static_cast<int>(vertices.size());
          for (int i = 0; i < part.m_numVertices; ++i) {
            // Steps by the stride in bytes, since vertices may carry padding after their three
            // floats.
            const auto* f = reinterpret_cast<const float*>(part.m_vertexBase +
                                                           static_cast<std::ptrdiff_t>(i) * part.m_vertexStride);
            vertices.push_back(FromBt(pose * btVector3(f[0], f[1], f[2])));
          }
          for (int t = 0; t < part.m_numTriangles; ++t) {
            // Reads the indices as unsigned int, so the mesh must have been built with 32-bit
            // indices; 16-bit ones would be read in pairs.
            const auto* tri = reinterpret_cast<const unsigned int*>(
                part.m_triangleIndexBase + static_cast<std::ptrdiff_t>(t) * part.m_triangleIndexStride);
            for (int k = 0; k < 3; ++k) indices.push_back(base + static_cast<int>(tri[k]));
          }
        }
        break;
      }
    }
  }
}

}  // namespace lb
