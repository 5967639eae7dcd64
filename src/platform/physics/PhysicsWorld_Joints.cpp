// PhysicsWorld: hinge joints on Bullet's hinge constraint.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace lb {

namespace {

// Bullet's hinge angle turns in the same sense as Quaternion::AngleAxis about the same axis
// (the hinge test pins this); limits and motor speeds pass through with this sign.
constexpr float kBulletSense = 1.0f;

// A null body stands for the fixed world, whose frame is the identity, so the callers need no
// separate case for a joint without a connected body.
Quaternion BodyRotation(const Rigidbody* rb) { return rb ? rb->transform().rotation() : Quaternion::identity(); }

// A frame at `pivot` whose z axis is `axis` (unit): Bullet's hinge turns about its frames' z.
btTransform HingeFrame(const Vector3& pivot, const Vector3& axis) {
  // The shortest turn from z to the axis leaves the roll about the axis up to FromToRotation, so
  // BuildJoint must use this same call when it derives the other body's frame.
  const Quaternion turn = Quaternion::FromToRotation(Vector3::forward(), axis);
  return btTransform(btQuaternion(turn.x, turn.y, turn.z, turn.w), ToBt(pivot));
}

}  // namespace

// Only takes a slot and a fresh serial; the constraint itself is built by SyncJoints. A missing
// Rigidbody is logged but the joint stays registered, and building is retried on each sync.
void PhysicsWorld::Register(HingeJoint& joint) {
  if (joint.link_.slot >= 0) return;
  const int index = Impl::AllocSlot(impl_->joints, impl_->freeJoints);
  impl_->joints[static_cast<size_t>(index)].joint = &joint;
  joint.link_.world = this;
  joint.link_.slot = index;
  joint.link_.serial = impl_->nextSerial++;
  if (!joint.gameObject().GetComponent<Rigidbody>()) {
    Log::Error("HingeJoint on " + joint.gameObject().name() + " needs a Rigidbody on the same object");
  }
}

// The constraint must leave the world before the slot is blanked and its index offered for reuse.
void PhysicsWorld::Unregister(HingeJoint& joint) {
  if (joint.link_.world != this || joint.link_.slot < 0) return;
  const int index = joint.link_.slot;
  impl_->DestroyJoint(impl_->joints[static_cast<size_t>(index)]);
  impl_->joints[static_cast<size_t>(index)] = JointSlot();
  impl_->freeJoints.push_back(index);
  joint.link_.Reset();
}

// The world keeps a plain pointer to the constraint, so it is removed there before being freed.
// The slot keeps its joint, which lets the next SyncJoints rebuild it.
void PhysicsWorld::Impl::DestroyJoint(JointSlot& slot) {
  if (!slot.constraint) return;
  world->removeConstraint(slot.constraint.get());
  slot.constraint.reset();
  slot.bodyA = slot.bodyB = nullptr;
}

// A constraint refers to both rigid bodies, so it has to go whichever side is leaving.
void PhysicsWorld::Impl::RemoveJointsOf(Rigidbody& rb) {
  for (auto& j : joints) {
    if (j.constraint && (j.bodyA == &rb || j.bodyB == &rb)) DestroyJoint(j);
  }
  for (auto& j : sliders) {
    if (j.constraint && (j.bodyA == &rb || j.bodyB == &rb)) DestroySlider(j);
  }
}

void PhysicsWorld::Impl::BuildJoint(JointSlot& slot) {
  HingeJoint& joint = *slot.joint;
  Rigidbody* a = joint.gameObject().GetComponent<Rigidbody>();
  Rigidbody* b = joint.connectedBody.get();
  // A null b is allowed and hinges a to the world. Every other failed condition leaves the
  // constraint empty.
  if (!a || !a->inWorld() || (b && !b->inWorld()) || a == b) return;
  btRigidBody& bodyA = *bodies[static_cast<size_t>(a->link_.slot)].rigid;
  const Vector3 axis = joint.axis.sqrMagnitude() > 1e-8f ? joint.axis.normalized() : Vector3::right();
  // The body's transform carries no scale, so it goes into the pivot: anchor x 0.5 under scale 2
  // gives 1.
  const Vector3 pivotA = Vector3::Scale(joint.transform().lossyScale(), joint.anchor);
  const Vector3 worldPivot = a->transform().position() + a->transform().rotation() * pivotA;
  const Vector3 worldAxis = a->transform().rotation() * axis;
  // Both frames are given whole (z along the hinge axis), so the closed pose reads angle 0 however
  // the bodies are turned: built from a pivot and an axis alone, the hinge's zero direction is
  // chosen in each body's own space and a body turned about the axis starts off its limits.
  const btTransform frameA = HingeFrame(pivotA, axis);
  const Quaternion rotB = BodyRotation(b);
  const Vector3 posB = b ? b->transform().position() : Vector3::zero();
  const Quaternion inv = Quaternion::Inverse(rotB);
  const Quaternion frameTurnA = Quaternion::FromToRotation(Vector3::forward(), axis);
  // Makes both frames coincide in world space at build time: with A turned 90 degrees and B 30
  // about the hinge axis, B's frame gets the missing 60.
  const Quaternion frameTurnB = inv * a->transform().rotation() * frameTurnA;
  const btTransform frameB(btQuaternion(frameTurnB.x, frameTurnB.y, frameTurnB.z, frameTurnB.w),
                           ToBt(inv * (worldPivot - posB)));
  btRigidBody& bodyB = b ? *bodies[static_cast<size_t>(b->link_.slot)].rigid : btTypedConstraint::getFixedBody();
  slot.constraint = std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA, frameB);
  slot.bodyA = a;
  slot.bodyB = b;
  // The raw values are kept, not the normalized axis, because SyncJoints compares them with the
  // joint's fields and would otherwise rebuild every time.
  slot.builtAnchor = joint.anchor;
  slot.builtAxis = joint.axis;
  slot.restRelative = Quaternion::Inverse(BodyRotation(b)) * a->transform().rotation();
  slot.axisInB = Quaternion::Inverse(BodyRotation(b)) * worldAxis;
  // True turns off collision between the two linked bodies.
  world->addConstraint(slot.constraint.get(), true);
}

// A changed anchor, axis or connected body forces a rebuild, which takes the current pose as the
// new zero angle. Limits and motor are simply reapplied on each call.
void PhysicsWorld::Impl::SyncJoints(float dt) {
  for (auto& slot : joints) {
    if (!slot.joint) continue;
    HingeJoint& joint = *slot.joint;
    if (slot.constraint && (joint.connectedBody.get() != slot.bodyB || !(joint.anchor == slot.builtAnchor) ||
                            !(joint.axis == slot.builtAxis))) {
      DestroyJoint(slot);
    }
    if (!slot.constraint) BuildJoint(slot);
    if (!slot.constraint) continue;
    btHingeConstraint& hinge = *slot.constraint;
    if (joint.useLimits) {
      const float lo = joint.limits.min * Mathf::Deg2Rad * kBulletSense;
      const float hi = joint.limits.max * Mathf::Deg2Rad * kBulletSense;
      // Sorted because Bullet reads lower above upper as no limit: 90 and 0 become 0 to about 1.57
      // radians instead of a free hinge.
      hinge.setLimit(std::min(lo, hi), std::max(lo, hi), 0.9f, 0.3f, 1.0f);
    } else {
      hinge.setLimit(1.0f, -1.0f);  // lower above upper: free
    }
    if (joint.useMotor) {
      // Bullet wants a maximum impulse per step, hence force times dt: 50 at 0.02 s gives 1.
      hinge.enableAngularMotor(true, joint.motor.targetVelocity * Mathf::Deg2Rad * kBulletSense,
                               std::max(joint.motor.force, 0.0f) * dt);
      // A sleeping body would not respond to the motor.
      bodies[static_cast<size_t>(slot.bodyA->link_.slot)].rigid->activate();
    } else {
      hinge.enableMotor(false);
    }
  }
}

float PhysicsWorld::HingeAngle(const HingeJoint& joint) const {
  if (joint.link_.world != this || joint.link_.slot < 0) return 0.0f;
  const JointSlot& slot = impl_->joints[static_cast<size_t>(joint.link_.slot)];
  if (!slot.constraint) return 0.0f;
  const Quaternion relative = Quaternion::Inverse(BodyRotation(slot.bodyB)) * slot.bodyA->transform().rotation();
  // The turn since the build, expressed in B's space, where the hinge axis is constant.
  const Quaternion delta = relative * Quaternion::Inverse(slot.restRelative);
  const float twist = Vector3::Dot(Vector3(delta.x, delta.y, delta.z), slot.axisInB);
  // Half-angle form: a 90 degree turn has twist and w of 0.707, so 45 doubled. The negated
  // quaternion gives -270, which DeltaAngle wraps back to 90.
  return Mathf::DeltaAngle(0.0f, 2.0f * std::atan2(twist, delta.w) * Mathf::Rad2Deg);
}

float PhysicsWorld::HingeVelocity(const HingeJoint& joint) const {
  if (joint.link_.world != this || joint.link_.slot < 0) return 0.0f;
  const JointSlot& slot = impl_->joints[static_cast<size_t>(joint.link_.slot)];
  if (!slot.constraint) return 0.0f;
  const Vector3 worldAxis = BodyRotation(slot.bodyB) * slot.axisInB;
  Vector3 w = slot.bodyA->angularVelocity;
  // Subtracting B's spin makes two bodies turning together read zero.
  if (slot.bodyB) w -= slot.bodyB->angularVelocity;
  return Vector3::Dot(w, worldAxis) * Mathf::Rad2Deg;
}

}  // namespace lb
