// Rigid bodies and hinges: forces by mode, gravity, kinematic moves, sleeping, a motor-driven
// door against its limits.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint.h"

namespace {

using namespace physics_test;
using lb::ForceMode;
using lb::Vector3;

// Each test builds a small scene in a fresh engine, sets up a rigid body or a hinge, advances it
// in fixed steps and compares the motion with hand-worked values. The force tests share
// FloatingBody, which turns gravity off so that the applied push is what sets the speed. Force
// modes and door directions come in as parameters, so one test body serves several cases. Mass,
// constraints and joint settings are written before the first step, and forces are added just
// ahead of the steps that integrate them.
lb::Rigidbody* FloatingBody(lb::Engine& e, float mass) {
  lb::GameObject* o = Box(e, "body", {0, 10, 0}, {1, 1, 1});
  auto* rb = o->AddComponent<lb::Rigidbody>();
  rb->mass = mass;
  rb->useGravity = false;
  return rb;
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step of 10 units on a 2 kg body
};

class Forces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(Forces, EachModeScalesByMassAndTimeAsDocumented) {
  auto engine = testing_support::MakeEngine();
  auto* rb = FloatingBody(*engine, 2.0f);
  // Steps once with no force, so the speed read later comes from the single step that follows
  // AddForce.
  engine->Step(0.02f);
  rb->AddForce({10, 0, 0}, GetParam().mode);
  engine->Step(0.02f);
  EXPECT_NEAR(rb->velocity.x, GetParam().expectedSpeed, 1e-3f);
  // AddForce acts through the centre of mass, so a uniform cube gains speed but no spin.
  EXPECT_NEAR(rb->angularVelocity.magnitude(), 0.0f, 1e-5f);
}

// With 10 units, 2 kg and 0.02 s: Force gives 10 * 0.02 / 2 = 0.1, Acceleration drops the mass for
// 0.2, Impulse drops the time for 10 / 2 = 5, and VelocityChange drops both for 10.
INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f}, ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

// The body a collider reports is kept between asks, and follows every change that moves it: a
// body added or removed on a parent, the collider moved under another parent.
TEST(Rigidbody, AColliderReportsTheBodyItMovesWithAsObjectsChange) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* parent = engine->CreateGameObject("parent");
  lb::GameObject* other = engine->CreateGameObject("other");
  lb::GameObject* child = Box(*engine, "child", {0, 10, 0}, {1, 1, 1});
  auto* collider = child->GetComponent<lb::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  child->transform().SetParent(&parent->transform());
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  auto* body = parent->AddComponent<lb::Rigidbody>();
  EXPECT_EQ(collider->attachedRigidbody(), body);
  auto* otherBody = other->AddComponent<lb::Rigidbody>();
  child->transform().SetParent(&other->transform());
  EXPECT_EQ(collider->attachedRigidbody(), otherBody);
  engine->Destroy(otherBody);
  engine->Step(0.02f);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  auto* own = child->AddComponent<lb::Rigidbody>();
  EXPECT_EQ(collider->attachedRigidbody(), own);
}

TEST(Rigidbody, ForceOffCentreSpinsAndFrozenRotationDoesNot) {
  auto engine = testing_support::MakeEngine();
  auto* spinning = FloatingBody(*engine, 1.0f);
  auto* frozen = FloatingBody(*engine, 1.0f);
  // FloatingBody puts both cubes at the same spot. This one is moved 5 m aside before the first
  // step, or the overlapping bodies would push each other apart and spoil the readings.
  frozen->transform().SetPosition({5, 10, 0});
  frozen->freezeRotation = true;
  engine->Step(0.02f);
  // A 1 N s impulse along z on a 1 m arm along x gives a torque about y. A uniform 1 kg unit cube
  // has inertia 1/6, so it spins at roughly 6 rad/s, far above the 0.5 bound.
  spinning->AddForceAtPosition({0, 0, 1}, spinning->position() + Vector3(1, 0, 0), ForceMode::Impulse);
  frozen->AddForceAtPosition({0, 0, 1}, frozen->position() + Vector3(1, 0, 0), ForceMode::Impulse);
  testing_support::StepFrames(*engine, 10, 0.02f);
  EXPECT_GT(std::fabs(spinning->angularVelocity.y), 0.5f);
  EXPECT_NEAR(frozen->angularVelocity.magnitude(), 0.0f, 1e-5f);
  // Freezing rotation must not swallow the push itself: 1 N s on 1 kg still gives 1 m/s along z.
  EXPECT_NEAR(frozen->velocity.z, 1.0f, 1e-3f);
}

TEST(Rigidbody, GravityKinematicAndTeleport) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* a = Box(*engine, "falls", {0, 10, 0}, {1, 1, 1});
  a->AddComponent<lb::Rigidbody>();
  lb::GameObject* k = Box(*engine, "kinematic", {5, 10, 0}, {1, 1, 1});
  auto* kin = k->AddComponent<lb::Rigidbody>();
  kin->isKinematic = true;
  testing_support::StepSeconds(*engine, 1.0f);
  // Free fall for 1 s covers 0.5 * 9.81 = 4.9 m, ending near y = 5.1. The 0.3 m tolerance absorbs
  // the error of integrating in discrete steps.
  EXPECT_NEAR(a->transform().position().y, 10.0f - 0.5f * 9.81f, 0.3f);
  EXPECT_FLOAT_EQ(k->transform().position().y, 10.0f);
  // A kinematic body moved by MovePosition gets the velocity of the move.
  kin->MovePosition({5, 10, 1});
  engine->Step(0.02f);
  EXPECT_NEAR(k->transform().position().z, 1.0f, 1e-4f);
  // Moving 1 m within one 0.02 s step means 1 / 0.02 = 50 m/s.
  EXPECT_NEAR(kin->velocity.z, 50.0f, 0.5f);
  // Teleporting a dynamic body through its transform is honoured at the next step; it keeps its
  // falling speed (about 9.8 m/s, 0.2 m per step).
  a->transform().SetPosition({0, 50, 0});
  engine->Step(0.02f);
  EXPECT_NEAR(a->transform().position().y, 50.0f - 9.81f * 0.02f, 0.03f);
}

TEST(Rigidbody, SleepsWhenResting_WakesOnDemand) {
  auto engine = testing_support::MakeEngine();
  Floor(*engine);
  // Centre at 0.5 with half height 0.5 puts the underside on the floor, so the crate starts at
  // rest instead of landing first.
  lb::GameObject* o = Box(*engine, "crate", {0, 0.5f, 0}, {1, 1, 1});
  auto* rb = o->AddComponent<lb::Rigidbody>();
  testing_support::StepSeconds(*engine, 3.0f);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->velocity = {0, 3, 0};  // a written velocity wakes it
  engine->Step(0.02f);
  EXPECT_FALSE(rb->IsSleeping());
  // 3 m/s for 0.02 s lifts the crate about 0.06 m, less a few millimetres for gravity, so 0.52
  // proves that the written velocity really moved it.
  EXPECT_GT(o->transform().position().y, 0.52f);
}

struct DoorCase {
  float motorSpeed;   // degrees per second
  float expectAngle;  // the limit it ends on
};

class HingeMotor : public ::testing::TestWithParam<DoorCase> {};

TEST_P(HingeMotor, SwingsTheDoorToItsLimitAndStopsThere) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* door = Box(*engine, "door", {0.5f, 1, 0}, {1, 2, 0.1f});
  auto* rb = door->AddComponent<lb::Rigidbody>();
  rb->mass = 10.0f;
  rb->useGravity = false;
  auto* hinge = door->AddComponent<lb::HingeJoint>();
  // The door is 1 m wide with its centre at x = 0.5, so this local anchor puts the hinge line at
  // world x = 0, on the door's edge.
  hinge->anchor = {-0.5f, 0, 0};
  hinge->axis = {0, 1, 0};
  hinge->useLimits = true;
  // Lower and upper limit in degrees. They differ in size, so a door that stopped at the wrong
  // limit, or mirrored the angle, would fail.
  hinge->limits = {-90.0f, 60.0f};
  hinge->useMotor = true;
  hinge->motor = {GetParam().motorSpeed, 200.0f};
  testing_support::StepSeconds(*engine, 1.0f);
  // After 1 s at 45 degrees per second the door is near 45 degrees, short of either limit, so the
  // motor should still be holding its speed.
  EXPECT_GT(std::fabs(hinge->angle()), 20.0f);
  EXPECT_NEAR(hinge->velocity(), GetParam().motorSpeed, 5.0f);
  // Four seconds in all would turn a free door 180 degrees, well past both limits, so it has to be
  // the limit that stops it.
  testing_support::StepSeconds(*engine, 3.0f);
  EXPECT_NEAR(hinge->angle(), GetParam().expectAngle, 3.0f);
  EXPECT_NEAR(hinge->velocity(), 0.0f, 2.0f);
  // The angle is the door's turn about the axis: the free edge moved where that rotation puts it.
  const Vector3 edge = door->transform().TransformPoint({0.5f, 0, 0});
  const Vector3 expected = Vector3(0, 1, 0) + lb::Quaternion::AngleAxis(hinge->angle(), {0, 1, 0}) * Vector3(1, 0, 0);
  EXPECT_NEAR((edge - expected).magnitude(), 0.0f, 0.05f);
  // The hinge line stayed put.
  EXPECT_NEAR((door->transform().TransformPoint({-0.5f, 0, 0}) - Vector3(0, 1, 0)).magnitude(), 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Directions, HingeMotor, ::testing::Values(DoorCase{45.0f, 60.0f}, DoorCase{-45.0f, -90.0f}));

TEST(HingeJoint, FreezingRotationHoldsALockedDoor) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* door = Box(*engine, "door", {0.5f, 1, 0}, {1, 2, 0.1f});
  auto* rb = door->AddComponent<lb::Rigidbody>();
  rb->useGravity = false;
  rb->freezeRotation = true;
  auto* hinge = door->AddComponent<lb::HingeJoint>();
  hinge->anchor = {-0.5f, 0, 0};
  hinge->axis = {0, 1, 0};
  // No limits are set here, so the motor alone would turn the door about 90 degrees in the second
  // that follows; frozen rotation has to win over it.
  hinge->useMotor = true;
  hinge->motor = {90.0f, 50.0f};
  testing_support::StepSeconds(*engine, 1.0f);
  EXPECT_NEAR(hinge->angle(), 0.0f, 0.5f);
}

}  // namespace
