// PhysicsWorld: the character capsule's collide-and-slide move.
//
// A move runs in three passes of capsule sweeps: up (by the step offset plus any upward part of
// the motion), across (sliding along what it meets), and down (back by the step plus any
// downward part, sliding down surfaces steeper than the slope limit). A step that ends higher
// without walkable ground under it is undone and the move retried without stepping, so steep
// slopes and tall obstacles cannot be climbed a step at a time.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace lb {

namespace {

constexpr float kContactGap = 0.005f;  // metres kept between the capsule and what it touches
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-10f;

struct SweepHit {
  bool hit = false;
  float fraction = 1.0f;
  Vector3 point, normal;
  Collider* collider = nullptr;
};

// What blocks the capsule: solid colliders on layers that touch its own, not on its own rig,
// not ignored against it.
bool Blocks(const PhysicsWorld::Impl& impl, const CharacterController& cc, const btCollisionObject* self,
            const btCollisionObject* other) {
  if (other == self) return false;
  const int owner = other->getUserIndex2();
  if (owner != kOwnerCollider && owner != kOwnerBody) return false;
  if (impl.IsTriggerObject(other)) return false;
  if (!impl.LayersTouch(cc.gameObject().layer(), impl.LayerOf(other))) return false;
  const ColliderSlot* s = impl.ColliderSlotOf(other, 0);
  if (!s) return false;
  const Transform& t = owner == kOwnerBody ? s->body->transform() : s->collider->transform();
  if (t.IsChildOf(cc.transform())) return false;
  return !impl.ObjectsIgnored(self, other);
}

struct CapsuleSweep final : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl& impl;
  const CharacterController& cc;
  const btCollisionObject* self;
  btVector3 motion;
  const btCollisionObject* object = nullptr;
  int child = -1;
  btVector3 normal, point;
  CapsuleSweep(const PhysicsWorld::Impl& i, const CharacterController& c, const btCollisionObject* s,
               const btVector3& m)
      : impl(i), cc(c), self(s), motion(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(impl, cc, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we slide away from do not stop us.
    if (n.dot(motion) >= 0.0f) return m_closestHitFraction;
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = n;
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};

struct GroundProbe final : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl& impl;
  const CharacterController& cc;
  const btCollisionObject* self;
  btVector3 normal{0, 0, 0};
  GroundProbe(const PhysicsWorld::Impl& i, const CharacterController& c, const btCollisionObject* s)
      : impl(i), cc(c), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(impl, cc, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct Penetration final : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl& impl;
  const CharacterController& cc;
  const btCollisionObject* self;
  btVector3 push{0, 0, 0};
  float deepest = 0.0f;
  Penetration(const PhysicsWorld::Impl& i, const CharacterController& c, const btCollisionObject* s)
      : impl(i), cc(c), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Dynamic bodies are pushed by the solver, not the other way round.
    if (impl.IsDynamicBody(other)) return false;
    return Blocks(impl, cc, self, other);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -cp.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from object 1 towards object 0.
    const float sign = w0->getCollisionObject() == self ? 1.0f : -1.0f;
    push = cp.m_normalWorldOnB * (sign * depth);
    return 0;
  }
};

struct Mover {
  PhysicsWorld::Impl& impl;
  CharacterController& cc;
  ColliderSlot& slot;
  const btConvexShape& shape;
  std::vector<ControllerColliderHit>& hits;
  float cosSlope;
  float feetBelowCentre;  // metres from the capsule centre down to its lowest point
  CollisionFlags flags = CollisionFlags::None;
  bool walkableGround = false;
  float groundHeight = 0.0f;  // world y of the ground contact when walkableGround

  SweepHit Sweep(const Vector3& from, const Vector3& delta) {
    SweepHit out;
    if (delta.sqrMagnitude() < kTiny) return out;
    CapsuleSweep cb(impl, cc, slot.object.get(), ToBt(delta));
    impl.world->convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                                btTransform(btQuaternion::getIdentity(), ToBt(from + delta)), cb, 0.0f);
    if (!cb.object) return out;
    out.hit = true;
    out.fraction = cb.m_closestHitFraction;
    out.normal = FromBt(cb.normal).normalized();
    out.point = FromBt(cb.point);
    out.collider = impl.ColliderOf(cb.object, cb.child);
    return out;
  }

  void Record(const SweepHit& h) {
    if (!h.collider) return;
    for (const auto& existing : hits) {
      if (existing.collider == h.collider) return;
    }
    ControllerColliderHit hit;
    hit.controller = &cc;
    hit.collider = h.collider;
    hit.point = h.point;
    hit.normal = h.normal;
    if (hits.size() < hits.capacity()) hits.push_back(hit);
  }

  // The rounded bottom meets a step's edge with a tilted normal. Probe the surface just beyond
  // the contact, away from the capsule's axis: flat ground there means the capsule stands on
  // the edge of walkable ground (on a slope the probe finds the slope itself).
  bool WalkableUnder(const SweepHit& h, const Vector3& capsuleCentre) {
    const Vector3 outward = Vector3(h.point.x - capsuleCentre.x, 0.0f, h.point.z - capsuleCentre.z).normalized();
    const Vector3 from = h.point + outward * 0.02f + Vector3(0, 0.05f, 0);
    const Vector3 to = from - Vector3(0, 0.1f, 0);
    GroundProbe cb(impl, cc, slot.object.get());
    impl.world->rayTest(ToBt(from), ToBt(to), cb);
    return cb.hasHit() && cb.normal.normalized().y() >= cosSlope;
  }

  // Moves along `delta` until blocked; returns the distance moved and fills `hit`.
  float Advance(Vector3& pos, const Vector3& delta, SweepHit& hit) {
    const float length = delta.magnitude();
    hit = Sweep(pos, delta);
    if (!hit.hit) {
      pos += delta;
      return length;
    }
    const float moved = std::max(0.0f, hit.fraction * length - kContactGap);
    pos += delta / length * moved;
    Record(hit);
    return moved;
  }

  Vector3 Attempt(Vector3 pos, const Vector3& motion, float stepUp) {
    const float startFeet = pos.y - feetBelowCentre;
    flags = CollisionFlags::None;
    walkableGround = false;
    const float vertical = motion.y;
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    SweepHit hit;

    // Up.
    float climbed = 0.0f;
    const float up = stepUp + std::max(vertical, 0.0f);
    if (up > 0.0f) {
      const float moved = Advance(pos, Vector3(0, up, 0), hit);
      if (hit.hit && vertical > 0.0f) flags |= CollisionFlags::Above;
      climbed = std::min(stepUp, moved);
    }

    // Across.
    Vector3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > kTiny; ++i) {
      const float length = remaining.magnitude();
      const float moved = Advance(pos, remaining, hit);
      if (!hit.hit) break;
      const Vector3 left = remaining / length * (length - moved);
      const Vector3 n = hit.normal;
      if (n.y >= cosSlope) {
        remaining = Vector3::ProjectOnPlane(left, n);  // walk up the slope
      } else {
        flags |= n.y < -cosSlope ? CollisionFlags::Above : CollisionFlags::Sides;
        const Vector3 flat = Vector3(n.x, 0.0f, n.z).normalized();
        remaining = flat == Vector3::zero() ? Vector3::zero() : left - flat * Vector3::Dot(left, flat);
        remaining.y = 0.0f;
      }
    }

    // Down. An edge counts as ground only within a step of where the feet started.
    const float edgeLimit = startFeet + std::max(stepUp, 0.0f) + 0.01f;
    remaining = Vector3(0, -(climbed + std::max(-vertical, 0.0f)), 0);
    for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > kTiny; ++i) {
      const float length = remaining.magnitude();
      const float moved = Advance(pos, remaining, hit);
      if (!hit.hit) break;
      const Vector3 n = hit.normal;
      if (n.y >= cosSlope || (n.y > 0.0f && hit.point.y <= edgeLimit && WalkableUnder(hit, pos))) {
        flags |= CollisionFlags::Below;
        walkableGround = true;
        groundHeight = hit.point.y;
        break;
      }
      flags |= n.y > 0.0f ? CollisionFlags::Below : CollisionFlags::Sides;
      // Too steep to stand on: slide down along it.
      remaining = Vector3::ProjectOnPlane(remaining / length * (length - moved), n);
    }
    return pos;
  }
};

}  // namespace

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController& cc, const Vector3& motion) {
  impl_->Flush();
  ColliderSlot* found = impl_->SlotOf(cc);
  if (!found) return CollisionFlags::None;
  // Pick up a changed capsule (stance) or a teleport before sweeping.
  const int index = cc.link_.slot;
  impl_->SyncCollider(index);
  ColliderSlot& slot = impl_->colliders[static_cast<size_t>(index)];
  if (!slot.object || !slot.shape) return CollisionFlags::None;
  const auto& shape = static_cast<const btConvexShape&>(*slot.shape);

  if (cc.hits_.capacity() < 16) cc.hits_.reserve(16);
  cc.hits_.clear();
  const Vector3 start = FromBt(slot.object->getWorldTransform().getOrigin());
  Vector3 pos = start;

  // Out of anything that moved into the capsule (a door, a changed stance).
  for (int i = 0; i < 4; ++i) {
    Penetration cb(*impl_, cc, slot.object.get());
    impl_->world->contactTest(slot.object.get(), cb);
    if (cb.deepest <= 1e-4f) break;
    pos += FromBt(cb.push) + FromBt(cb.push).normalized() * kContactGap;
    slot.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
  }

  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  Mover mover{*impl_,
              cc,
              slot,
              shape,
              cc.hits_,
              std::cos(Mathf::Clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad),
              capsule.getHalfHeight() + capsule.getRadius()};
  const bool across = motion.x * motion.x + motion.z * motion.z > kTiny;
  Vector3 end = mover.Attempt(pos, motion, across ? std::max(cc.stepOffset, 0.0f) : 0.0f);
  const float startFeet = pos.y - mover.feetBelowCentre;
  const bool rose = end.y > pos.y + motion.y + 1e-3f;
  if (across && cc.stepOffset > 0.0f && rose &&
      (!mover.walkableGround || mover.groundHeight > startFeet + cc.stepOffset + 0.01f)) {
    cc.hits_.clear();
    end = mover.Attempt(pos, motion, 0.0f);
  } else if (across && cc.stepOffset > 0.0f) {
    // Rising by the step can bring the head against a lintel or a low ceiling that the flat move
    // passes under: when the stepped move got less far across, the flat one wins. (Re-running the
    // stepped move restores its contacts when it was the better one.)
    const Vector3 flatDir = Vector3(motion.x, 0.0f, motion.z).normalized();
    const float wanted = Vector3(motion.x, 0.0f, motion.z).magnitude();
    const float stepped = Vector3::Dot(end - pos, flatDir);
    if (stepped < wanted * 0.9f) {
      cc.hits_.clear();
      const Vector3 flatEnd = mover.Attempt(pos, motion, 0.0f);
      if (Vector3::Dot(flatEnd - pos, flatDir) > stepped + 1e-4f) {
        end = flatEnd;
      } else {
        cc.hits_.clear();
        end = mover.Attempt(pos, motion, std::max(cc.stepOffset, 0.0f));
      }
    }
  }

  // Place the capsule and its object.
  slot.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(end)));
  impl_->world->updateSingleAabb(slot.object.get());
  const Vector3 offset = FromBt(slot.offset.getOrigin());
  cc.transform().SetPosition(end - cc.transform().rotation() * offset);
  slot.syncedVersion = cc.transform().version();

  const float dt = engine_.time().deltaTime();
  cc.velocity_ = dt > 0.0f ? (end - start) / dt : Vector3::zero();
  cc.collisionFlags_ = mover.flags;

  // Push the dynamic bodies walked into, up to the walking speed.
  const Vector3 flat(motion.x, 0.0f, motion.z);
  const float flatSpeed = dt > 0.0f ? flat.magnitude() / dt : 0.0f;
  const Vector3 direction = motion.normalized();
  for (auto& hit : cc.hits_) {
    hit.moveDirection = direction;
    hit.moveLength = motion.magnitude();
    Rigidbody* rb = hit.collider->attachedRigidbody();
    if (!rb || !rb->inWorld() || rb->isKinematic || hit.normal.y >= mover.cosSlope || flatSpeed <= 0.0f) continue;
    const Vector3 along = flat.normalized();
    const float missing = flatSpeed - Vector3::Dot(rb->velocity, along);
    if (missing <= 0.0f) continue;
    rb->AddForceAtPosition(along * (missing * std::min(rb->mass, std::max(cc.pushMass, 0.0f))), hit.point,
                           ForceMode::Impulse);
  }

  // Contact callbacks, after the move is complete. A handler may move or disable the capsule;
  // the list is copied out first only by index, and its entries stay valid for this call.
  for (size_t i = 0; i < cc.hits_.size(); ++i) {
    const ControllerColliderHit hit = cc.hits_[i];
    const auto& components = cc.gameObject().components();
    for (size_t k = 0; k < components.size(); ++k) {
      Component* c = components[k].get();
      if (c->enabled()) c->OnControllerColliderHit(hit);
    }
    if (i >= cc.hits_.size()) break;
  }
  return cc.collisionFlags_;
}

}  // namespace lb
