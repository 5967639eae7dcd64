/*
 * Ties the joint's enabling and disabling to its registration in the physics world, which does the
 * constraint work and answers position().
 */
#include "platform/physics/SliderJoint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace lb {

void SliderJoint::Reflect(ComponentTypeBuilder<SliderJoint>& b) {
  b.Field("axis", &SliderJoint::axis)
      .Field("useLimits", &SliderJoint::useLimits)
      .Field("useMotor", &SliderJoint::useMotor)
      .Field("connectedBody", &SliderJoint::connectedBody)
      .Copied(&SliderJoint::limits)
      .Copied(&SliderJoint::motor);
}

void SliderJoint::OnEnable() { engine().Get<PhysicsWorld>().Register(*this); }

void SliderJoint::OnDisable() {
  // Unregister resets link_, so a repeated disable finds no world and does nothing.
  if (link_.world) link_.world->Unregister(*this);
}

float SliderJoint::position() const { return link_.world ? link_.world->SliderPosition(*this) : 0.0f; }

}  // namespace lb
