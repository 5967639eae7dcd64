// A hinged body turned about its hinge axis when it connects (a door of a wall that does not face
// +z) rests at angle 0 between its limits, as an unturned one does; it used to start off its
// limits by its own turn and swing away by itself.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/core/Mathf.h"
#include "platform/physics/HingeJoint.h"

namespace {

TEST(HingeJoint, ATurnedDoorRestsClosedWithinItsLimits) {
  for (float yaw : {0.0f, 90.0f, -135.0f}) {
    SCOPED_TRACE(yaw);
    auto engine = testing_support::MakeEngine();
    lb::GameObject* door = physics_test::Box(*engine, "door", {0.5f, 1, 0}, {1, 1, 1});
    door->transform().SetLocalScale({0.76f, 1.8f, 0.025f});
    door->transform().SetRotation(lb::Quaternion::Euler(0, yaw, 0));
    auto* rb = door->AddComponent<lb::Rigidbody>();
    rb->mass = 6;
    rb->useGravity = false;
    auto* hinge = door->AddComponent<lb::HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 1, 0};
    hinge->useLimits = true;
    hinge->limits = {-105, 1};
    testing_support::StepSeconds(*engine, 0.5f);
    EXPECT_NEAR(hinge->angle(), 0.0f, 0.5f);
    EXPECT_NEAR(lb::Mathf::DeltaAngle(door->transform().eulerAngles().y, yaw), 0.0f, 0.5f);
    // Driven open, it stops at its limit.
    hinge->useMotor = true;
    hinge->motor = {-60.0f, 100.0f};
    testing_support::StepSeconds(*engine, 3.0f);
    EXPECT_NEAR(hinge->angle(), -105.0f, 3.0f);
  }
}

}  // namespace
