// The slider joint: a drawer-like body moves only along its axis, the motor drives it both ways
// and the limits stop it, and a push across the axis neither moves nor turns it.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/SliderJoint.h"

namespace {

using lb::Vector3;
using physics_test::Box;

struct SlideCase {
  Vector3 axis;          // local axis of the body (the body is turned 30 degrees about y)
  float motorSpeed;      // m/s
  float expectPosition;  // the limit it ends on, metres
};

class SliderMotor : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SliderMotor, DrivesAlongTheAxisToTheLimitWithoutTurning) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* drawer = Box(*engine, "drawer", {1, 1, 2}, {0.5f, 0.2f, 0.4f});
  drawer->transform().SetRotation(lb::Quaternion::Euler(0, 30, 0));
  const lb::Quaternion start = drawer->transform().rotation();
  auto* rb = drawer->AddComponent<lb::Rigidbody>();
  rb->mass = 3.0f;
  auto* slider = drawer->AddComponent<lb::SliderJoint>();
  slider->axis = GetParam().axis;
  slider->useLimits = true;
  slider->limits = {-0.1f, 0.4f};
  slider->useMotor = true;
  slider->motor = {GetParam().motorSpeed, 100.0f};
  // A push across the axis and a twist: the slider takes both.
  rb->AddForce(start * Vector3::Cross(GetParam().axis, {0, 1, 0}) * 50.0f, lb::ForceMode::Impulse);
  rb->AddTorque({0, 30, 0}, lb::ForceMode::Impulse);
  testing_support::StepSeconds(*engine, 2.0f);
  EXPECT_NEAR(slider->position(), GetParam().expectPosition, 0.02f);
  const Vector3 moved = drawer->transform().position() - Vector3(1, 1, 2);
  EXPECT_NEAR((moved - start * GetParam().axis * slider->position()).magnitude(), 0.0f, 0.02f)
      << "it moved only along its axis, gravity included";
  EXPECT_LT(lb::Quaternion::Angle(start, drawer->transform().rotation()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Ways, SliderMotor,
                         ::testing::Values(SlideCase{{0, 0, 1}, 0.5f, 0.4f}, SlideCase{{0, 0, 1}, -0.5f, -0.1f},
                                           SlideCase{{1, 0, 0}, 0.5f, 0.4f}));

TEST(SliderJoint, WithoutAMotorTheBodyStaysWhereItIsPushed) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* drawer = Box(*engine, "drawer", {0, 1, 0}, {0.5f, 0.2f, 0.4f});
  auto* rb = drawer->AddComponent<lb::Rigidbody>();
  rb->drag = 5.0f;
  auto* slider = drawer->AddComponent<lb::SliderJoint>();
  slider->useLimits = true;
  slider->limits = {0.0f, 0.45f};
  testing_support::StepSeconds(*engine, 0.5f);
  EXPECT_NEAR(slider->position(), 0.0f, 0.01f) << "gravity does not pull it along a level axis";
  rb->AddForce({0, 0, 0.5f}, lb::ForceMode::Impulse);
  testing_support::StepSeconds(*engine, 2.0f);
  EXPECT_GT(slider->position(), 0.05f);
  EXPECT_LE(slider->position(), 0.46f);
}

}  // namespace
