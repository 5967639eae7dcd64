// The character capsule: walking, stepping, slopes, flags, contacts, pushing, stances.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace {

using namespace physics_test;
using lb::CollisionFlags;
using lb::Vector3;

// Drives a character capsule through small scenes and checks where it ends up, which collision
// flags it reports and which colliders it touched. Walking tests use the shared Walk helper, which
// pairs a Move with an engine step each frame, while the flag test reads the position straight
// after Move, with no step between. HitRecorder sits on the capsule's own object, where it counts
// hit callbacks per collider and keeps the latest one. Expected positions come from the box faces
// plus or minus the capsule's radius.
class HitRecorder : public lb::Component {
  LB_COMPONENT(HitRecorder)
 public:
  void OnControllerColliderHit(const lb::ControllerColliderHit& hit) override {
    perCollider[hit.collider]++;
    last = hit;
  }
  std::map<const lb::Collider*, int> perCollider;
  lb::ControllerColliderHit last;
};

struct StepCase {
  float height;
  bool climbs;
};

class CapsuleStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CapsuleStep, ClimbsStepsUpToStepOffsetOnly) {
  auto engine = testing_support::MakeEngine();
  Floor(*engine);
  const float h = GetParam().height;
  // Centring the box at half its height stands it on the floor with its top at exactly h, the
  // value the feet are compared with. It reaches from z = 3 to z = 7.
  Box(*engine, "ledge", {0, h * 0.5f, 5}, {6, h, 4});  // front face at z = 3
  auto* cc = Capsule(*engine, {0, 0, 0});
  engine->Step(1.0f / 60.0f);
  // An unhindered walk covers 2 * 3 = 6 m, so a capsule that climbs finishes on top of the ledge
  // and does not walk off its far end.
  Walk(*engine, *cc, {0, 0, 2}, 3.0f);
  const float z = cc->transform().position().z;
  if (GetParam().climbs) {
    EXPECT_GT(z, 4.0f);
    EXPECT_NEAR(Feet(*cc), h, 0.03f);
    EXPECT_TRUE(cc->isGrounded());
  } else {
    // A blocked capsule stops with its centre one radius before the face: 3 - 0.5 = 2.5. Both
    // bounds together allow 2.45 to 2.52.
    EXPECT_LT(z, 3.0f - cc->radius() + 0.02f);
    EXPECT_GT(z, 3.0f - cc->radius() - 0.05f);  // it did walk up to the wall
    EXPECT_NEAR(Feet(*cc), 0.0f, 0.03f);
    EXPECT_TRUE(lb::HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
  }
}

// 0.3 is the boundary case, a ledge exactly as high as the step offset, and it must still be
// climbed.
INSTANTIATE_TEST_SUITE_P(Heights, CapsuleStep,
                         ::testing::Values(StepCase{0.3f, true}, StepCase{0.2f, true}, StepCase{0.6f, false}));

TEST(CharacterController, WalksUnderALintelLowerThanItsHeadPlusTheStep) {
  // A doorway 2.2 m high: the 2 m capsule fits, but not once raised by its 0.3 m step offset.
  auto engine = testing_support::MakeEngine();
  Floor(*engine);
  // The centre at 2.6 less half the height, 0.4, puts the underside at 2.2. The capsule needs 2.0
  // to pass, but 2.3 if it were lifted by the whole step offset first and kept there.
  Box(*engine, "lintel", {0, 2.2f + 0.4f, 3}, {6, 0.8f, 0.2f});
  auto* cc = Capsule(*engine, {0, 0, 0});
  engine->Step(1.0f / 60.0f);
  Walk(*engine, *cc, {0, 0, 2}, 3.0f);
  // Walking freely ends near z = 6, while a capsule caught by the lintel would stop before z = 3.
  EXPECT_GT(cc->transform().position().z, 5.0f);
  EXPECT_NEAR(Feet(*cc), 0.0f, 0.03f);
}

struct SlopeCase {
  float degrees;
  bool slides;
};

class CapsuleSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(CapsuleSlope, SlidesOffSlopesSteeperThanTheLimit) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* slope = Box(*engine, "slope", {0, 0, 0}, {20, 1, 20});
  // Turning about x tilts the top face along z, so downhill is a z direction and sliding shows up
  // as horizontal travel.
  slope->transform().SetRotation(lb::Quaternion::Euler(GetParam().degrees, 0, 0));
  auto* cc = Capsule(*engine, {0, 3, 0});
  const Vector3 start = cc->transform().position();
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 90; ++i) {
    // The input is straight down, 0.1 m a frame and 9 m in all. With no horizontal part in it,
    // sideways travel can come from nothing but the slope.
    cc->Move(Vector3(0, -6.0f, 0) * dt);
    engine->Step(dt);
  }
  const Vector3 end = cc->transform().position();
  const float across = Vector3(end.x - start.x, 0, end.z - start.z).magnitude();
  EXPECT_TRUE(lb::HasFlag(cc->collisionFlags(), CollisionFlags::Below));
  if (GetParam().slides) {
    EXPECT_GT(across, 1.0f);
    // At 60 degrees the top face is 0.5 / cos 60 = 1 m up at the centre, and the round foot meets
    // it with the feet near 1.5 m. Landing from 3 m therefore uses about 1.5 m, and a drop of 3 m
    // needs a real slide.
    EXPECT_LT(end.y, start.y - 3.0f);  // went on down the slope, not only onto it
  } else {
    EXPECT_LT(across, 0.05f);
  }
}

// One angle on each side of the controller's slope limit; the limit itself is left at its default.
INSTANTIATE_TEST_SUITE_P(Angles, CapsuleSlope, ::testing::Values(SlopeCase{60.0f, true}, SlopeCase{30.0f, false}));

TEST(CharacterController, FlagsAndOneContactPerColliderPerMove) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* floor = Floor(*engine);
  lb::GameObject* wall = Box(*engine, "wall", {0, 2, 3}, {10, 4, 1});  // face at z = 2.5
  Box(*engine, "ceiling", {-10, 2.6f, 0}, {4, 0.2f, 4});               // underside at y = 2.5
  auto* cc = Capsule(*engine, {0, 0, 0});
  auto* rec = cc->gameObject().AddComponent<HitRecorder>();
  engine->Step(1.0f / 60.0f);

  // Into the wall at an angle, pulled down: slides along it on the floor.
  CollisionFlags f = cc->Move({1.0f, -0.1f, 4.0f});
  // Flags gather over the whole move: the wall gives Sides and the floor gives Below, both from
  // one call.
  EXPECT_EQ(f, CollisionFlags::Sides | CollisionFlags::Below);
  EXPECT_TRUE(cc->isGrounded());
  // The wall's face at 2.5 less the radius of 0.5 leaves the centre at z = 2.
  EXPECT_NEAR(cc->transform().position().z, 2.0f, 0.03f);
  EXPECT_GT(cc->transform().position().x, 0.1f);  // slid sideways instead of stopping
  EXPECT_EQ(rec->perCollider.size(), 2u);
  // Sliding may meet the same collider again within one Move, yet it is reported once. The map
  // size of 2 also rules out reports from the ceiling.
  EXPECT_EQ(rec->perCollider[wall->GetComponent<lb::Collider>()], 1);
  EXPECT_EQ(rec->perCollider[floor->GetComponent<lb::Collider>()], 1);
  // The hit carries the length of the requested move, sqrt(1 + 0.01 + 16) = 4.12 m, not the
  // shorter distance travelled.
  EXPECT_NEAR(rec->last.moveLength, Vector3(1.0f, -0.1f, 4.0f).magnitude(), 1e-4f);

  // Straight down on the floor.
  EXPECT_EQ(cc->Move({0, -0.1f, 0}), CollisionFlags::Below);

  // Up into a low ceiling.
  cc->transform().SetPosition({-10, 1.02f, 0});
  // The head starts at 1.02 + 1 = 2.02, so the 1 m rise is cut to about 0.48 m under the ceiling
  // at 2.5. Below, reported by the previous move, must not carry over into this result.
  EXPECT_EQ(cc->Move({0, 1.0f, 0}), CollisionFlags::Above);
  EXPECT_NEAR(cc->transform().position().y + 1.0f, 2.5f, 0.03f);

  // Free air.
  cc->transform().SetPosition({0, 20, -10});
  EXPECT_EQ(cc->Move({0.5f, 0.0f, 0.0f}), CollisionFlags::None);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_NEAR(cc->transform().position().x, 0.5f, 1e-4f);
}

TEST(CharacterController, PushesADynamicBoxItWalksInto) {
  auto engine = testing_support::MakeEngine();
  Floor(*engine);
  lb::GameObject* crate = Box(*engine, "crate", {0, 0.5f, 2.5f}, {1, 1, 1});
  auto* rb = crate->AddComponent<lb::Rigidbody>();
  rb->mass = 5.0f;
  auto* cc = Capsule(*engine, {0, 0, 0});
  testing_support::StepFrames(*engine, 30);  // the crate settles
  // Read after settling, so that small shifts while the crate comes to rest are not counted as
  // pushing.
  const float crateStart = crate->transform().position().z;
  // The walk asks for 4 m. The capsule meets the crate's face at z = 2 after about 1.5 m, which
  // leaves up to 2.5 m of pushing; the test asks for 1.
  Walk(*engine, *cc, {0, 0, 2}, 2.0f);
  const float crateEnd = crate->transform().position().z;
  EXPECT_GT(crateEnd - crateStart, 1.0f);
  // The capsule stays behind the crate: it pushed rather than passed through.
  EXPECT_LT(cc->transform().position().z, crateEnd - 0.5f - cc->radius() + 0.05f);
}

TEST(CharacterController, StanceChangeResizesTheCapsule) {
  auto engine = testing_support::MakeEngine();
  lb::PhysicsWorld& world = engine->Get<lb::PhysicsWorld>();
  Floor(*engine);
  auto* cc = Capsule(*engine, {0, 0, 0});
  cc->Move({0, -0.1f, 0});
  engine->Step(1.0f / 60.0f);
  // The probe covers y = 1.7 to 1.9: inside a standing capsule with its head near 2, clear of a
  // crouched one with its head near 1.
  const Vector3 top(0, 1.8f, 0);
  EXPECT_TRUE(world.CheckSphere(top, 0.1f));
  // Crouch: half the height, centre lowered so the feet stay put.
  cc->SetHeight(1.0f);
  // Height and centre must change together. The object's origin stays about 1 m up, so the lowered
  // centre makes the capsule span about 0 to 1; with the height alone it would span 0.5 to 1.5 and
  // hang in the air.
  cc->SetCenter({0, -0.5f, 0});
  cc->Move({0, -0.1f, 0});
  engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(world.CheckSphere(top, 0.1f));
  EXPECT_TRUE(world.CheckSphere({0, 0.7f, 0}, 0.1f));
  EXPECT_TRUE(cc->isGrounded());
}

TEST(CharacterController, DisabledControllerDoesNotMove) {
  auto engine = testing_support::MakeEngine();
  auto* cc = Capsule(*engine, {0, 0, 0});
  const Vector3 start = cc->transform().position();
  cc->SetEnabled(false);
  // Has to exist before Move is called, because it counts the warning that the refused move logs.
  lb::LogCapture log;
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(cc->transform().position(), start);
  EXPECT_EQ(log.Count(lb::LogLevel::Warning), 1);
}

}  // namespace
