/*
 * Registers a hinge with the physics world while it is enabled and removes it when disabled. Its
 * angle and speed are asked of the world on each call, not stored here.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace lb {

void HingeJoint::Reflect(ComponentTypeBuilder<HingeJoint>& b) {
  b.Field("anchor", &HingeJoint::anchor)
      .Field("axis", &HingeJoint::axis)
      .Field("useLimits", &HingeJoint::useLimits)
      .Field("useMotor", &HingeJoint::useMotor)
      .Field("connectedBody", &HingeJoint::connectedBody)
      .Copied(&HingeJoint::limits)
      .Copied(&HingeJoint::motor);
}

void HingeJoint::OnEnable() { engine().Get<PhysicsWorld>().Register(*this); }

void HingeJoint::OnDisable() {
  if (link_.world) link_.world->Unregister(*this);
}

// Both readings are 0 while the joint is in no world.
float HingeJoint::angle() const { return link_.world ? link_.world->HingeAngle(*this) : 0.0f; }
float HingeJoint::velocity() const { return link_.world ? link_.world->HingeVelocity(*this) : 0.0f; }

}  // namespace lb
