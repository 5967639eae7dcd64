// PhysicsWorld: slider joints on Bullet's slider constraint (which slides along its frames' x).
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SliderJoint.h"

namespace lb {

namespace {

// A null body stands for the world, with identity rotation and zero position, so the formulas
// below work unchanged for joints without a connected body.
Quaternion BodyRotation(const Rigidbody* rb) { return rb ? rb->transform().rotation() : Quaternion::identity(); }
Vector3 BodyPosition(const Rigidbody* rb) { return rb ? rb->transform().position() : Vector3::zero(); }

// A frame at `origin` whose x axis is `axis` (unit).
btTransform SlideFrame(const Vector3& origin, const Vector3& axis) {
  const Quaternion turn = Quaternion::FromToRotation(Vector3::right(), axis);
  return btTransform(btQuaternion(turn.x, turn.y, turn.z, turn.w), ToBt(origin));
}

}  // namespace

// Only reserves a slot; the constraint is built later by SyncSliders. Registering twice does
// nothing. A missing Rigidbody is logged but the slot is kept, so the joint can still connect if
// one is added.
void PhysicsWorld::Register(SliderJoint& joint) {
  if (joint.link_.slot >= 0) return;
  const int index = Impl::AllocSlot(impl_->sliders, impl_->freeSliders);
  impl_->sliders[static_cast<size_t>(index)].joint = &joint;
  joint.link_.world = this;
  joint.link_.slot = index;
  joint.link_.serial = impl_->nextSerial++;
  if (!joint.gameObject().GetComponent<Rigidbody>())
    Log::Error("SliderJoint on " + joint.gameObject().name() + " needs a Rigidbody on the same object");
}

void PhysicsWorld::Unregister(SliderJoint& joint) {
  if (joint.link_.world != this || joint.link_.slot < 0) return;
  const int index = joint.link_.slot;
  // The constraint must go before the slot is overwritten, and the index is copied first because
  // Reset sets link_.slot to -1. The blank slot's null joint makes SyncSliders pass over it.
  impl_->DestroySlider(impl_->sliders[static_cast<size_t>(index)]);
  impl_->sliders[static_cast<size_t>(index)] = SliderSlot();
  impl_->freeSliders.push_back(index);
  joint.link_.Reset();
}

void PhysicsWorld::Impl::DestroySlider(SliderSlot& slot) {
  if (!slot.constraint) return;
  // Bullet's world holds a plain pointer to the constraint, so it must be removed there before it
  // is freed.
  world->removeConstraint(slot.constraint.get());
  slot.constraint.reset();
  slot.bodyA = slot.bodyB = nullptr;
}

void PhysicsWorld::Impl::BuildSlider(SliderSlot& slot) {
  SliderJoint& joint = *slot.joint;
  Rigidbody* a = joint.gameObject().GetComponent<Rigidbody>();
  Rigidbody* b = joint.connectedBody.get();
  // Returns without a constraint while a body is not in the world or both ends are the same body;
  // SyncSliders tries again on its next run.
  if (!a || !a->inWorld() || (b && !b->inWorld()) || a == b) return;
  btRigidBody& bodyA = *bodies[static_cast<size_t>(a->link_.slot)].rigid;
  const Vector3 axis = joint.axis.sqrMagnitude() > 1e-8f ? joint.axis.normalized() : Vector3::forward();
  const Vector3 worldAxis = a->transform().rotation() * axis;
  const Quaternion invB = Quaternion::Inverse(BodyRotation(b));
  // The axis and the starting offset are kept in B's space as the zero point for SliderPosition.
  // With A at (3, 0, 0) and an unrotated B at (1, 0, 0), restInB is (2, 0, 0).
  slot.axisInB = invB * worldAxis;
  slot.restInB = invB * (a->transform().position() - BodyPosition(b));
  const btTransform frameA = SlideFrame(Vector3::zero(), axis);
  if (b) {
    btRigidBody& bodyB = *bodies[static_cast<size_t>(b->link_.slot)].rigid;
    slot.constraint =
        std::make_unique<btSliderConstraint>(bodyA, bodyB, frameA, SlideFrame(slot.restInB, slot.axisInB), true);
  } else {
    // Bullet's world-fixed form takes the moving body as its "B", with the frame in the body's own
    // space; the world frame is where that frame stands now.
    slot.constraint = std::make_unique<btSliderConstraint>(bodyA, frameA, false);
  }
  // Equal limits of zero lock the turn about the slide axis, which a slider constraint would
  // otherwise allow.
  slot.constraint->setLowerAngLimit(0.0f);
  slot.constraint->setUpperAngLimit(0.0f);
  slot.bodyA = a;
  slot.bodyB = b;
  // Stored as written, not normalized, so that the comparison in SyncSliders matches until the
  // field really changes.
  slot.builtAxis = joint.axis;
  // True turns off collisions between the two linked bodies.
  world->addConstraint(slot.constraint.get(), true);
}

void PhysicsWorld::Impl::SyncSliders() {
  for (auto& slot : sliders) {
    if (!slot.joint) continue;
    SliderJoint& joint = *slot.joint;
    // A changed axis or connected body forces a rebuild in the same pass, which also makes the
    // current pose the new zero position.
    if (slot.constraint && (joint.connectedBody.get() != slot.bodyB || !(joint.axis == slot.builtAxis)))
      DestroySlider(slot);
    if (!slot.constraint) BuildSlider(slot);
    if (!slot.constraint) continue;
    btSliderConstraint& slider = *slot.constraint;
    // The world-fixed form measures from the world frame to the body: the opposite sense.
    const float sense = slot.bodyB ? 1.0f : -1.0f;
    if (joint.useLimits) {
      const float lo = std::min(joint.limits.min, joint.limits.max), hi = std::max(joint.limits.min, joint.limits.max);
      // With the opposite sense the range is mirrored and its ends swap: limits of -1 to 3 become
      // -3 to 1, keeping lower below upper.
      slider.setLowerLinLimit(sense > 0.0f ? lo : -hi);
      slider.setUpperLinLimit(sense > 0.0f ? hi : -lo);
    } else {
      slider.setLowerLinLimit(1.0f);  // lower above upper: free
      slider.setUpperLinLimit(-1.0f);
    }
    slider.setPoweredLinMotor(joint.useMotor);
    if (joint.useMotor) {
      slider.setTargetLinMotorVelocity(joint.motor.targetVelocity * sense);
      slider.setMaxLinMotorForce(std::max(joint.motor.force, 0.0f));
      // A motor holding still lets the body sleep; one that drives wakes it.
      if (joint.motor.targetVelocity != 0.0f) bodies[static_cast<size_t>(slot.bodyA->link_.slot)].rigid->activate();
    }
  }
}

float PhysicsWorld::SliderPosition(const SliderJoint& joint) const {
  if (joint.link_.world != this || joint.link_.slot < 0) return 0.0f;
  const SliderSlot& slot = impl_->sliders[static_cast<size_t>(joint.link_.slot)];
  if (!slot.constraint) return 0.0f;
  // Measured from the transforms in B's space, so moving both bodies together changes nothing.
  // With restInB (2, 0, 0), axis (0, 0, 1) and A now at (2, 0, 1.5), the result is 1.5.
  const Vector3 inB =
      Quaternion::Inverse(BodyRotation(slot.bodyB)) * (slot.bodyA->transform().position() - BodyPosition(slot.bodyB));
  return Vector3::Dot(inB - slot.restInB, slot.axisInB);
}

}  // namespace lb
