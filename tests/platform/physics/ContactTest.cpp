// Trigger and collision callbacks: the moving-body rule, once-only enter and exit, exits on
// disable and destroy, collision reports, ignored pairs.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"

namespace {

using namespace physics_test;
using lb::Vector3;

// Counts the trigger and collision callbacks that reach each side of a contact while small scenes
// are stepped. A ContactRecorder is attached before the first step, so the first enter is counted,
// and the tests compare enters with exits on both objects. Contacts end in several ways: by
// walking out, by disabling a collider, by destroying an object, or from inside a handler through
// OneShot. Engine objects are held by plain pointers and stay owned by the engine.
class ContactRecorder : public lb::Component {
  LB_COMPONENT(ContactRecorder)
 public:
  void OnTriggerEnter(lb::Collider& other) override {
    ++enters;
    lastOther = &other;
  }
  void OnTriggerStay(lb::Collider&) override { ++stays; }
  void OnTriggerExit(lb::Collider& other) override {
    ++exits;
    lastOther = &other;
  }
  void OnCollisionEnter(const lb::Collision& c) override {
    ++collisionEnters;
    lastCollision = c;
  }
  void OnCollisionExit(const lb::Collision&) override { ++collisionExits; }
  int enters = 0, stays = 0, exits = 0, collisionEnters = 0, collisionExits = 0;
  // Written by both enter and exit, so after a full pass it names the collider that was left. It
  // does not own the collider and must not be followed once the other object is destroyed.
  lb::Collider* lastOther = nullptr;
  // Kept from the latest collision enter; an exit leaves it unchanged.
  lb::Collision lastCollision;
};

TEST(Contacts, CapsuleWalkingThroughATriggerEntersAndExitsOnce) {
  auto engine = testing_support::MakeEngine();
  Floor(*engine);
  lb::GameObject* volume = Trigger(*engine, "zone", {0, 1, 3}, {4, 2, 1});
  auto* zone = volume->AddComponent<ContactRecorder>();
  auto* cc = Capsule(*engine, {0, 0, 0});
  auto* player = cc->gameObject().AddComponent<ContactRecorder>();
  Walk(*engine, *cc, {0, 0, 2}, 4.0f);            // from z = 0 through the volume to z = 8
  ASSERT_GT(cc->transform().position().z, 6.0f);  // the volume did not block
  EXPECT_EQ(zone->enters, 1);
  EXPECT_EQ(zone->exits, 1);
  // The capsule overlaps the volume from about z = 2 to z = 4, roughly a second at 2 m/s, so there
  // are many stay calls. The loose bound avoids depending on the exact number of steps.
  EXPECT_GT(zone->stays, 5);
  // The controller is itself the collider handed to the volume's callbacks.
  EXPECT_EQ(zone->lastOther, cc);
  EXPECT_EQ(player->enters, 1);
  EXPECT_EQ(player->exits, 1);
  EXPECT_EQ(player->lastOther, volume->GetComponent<lb::Collider>());
}

TEST(Contacts, TriggersNeedAMovingBodyOnOneSide) {
  auto engine = testing_support::MakeEngine();
  auto* zone = Trigger(*engine, "zone", {0, 0, 0}, {4, 4, 4})->AddComponent<ContactRecorder>();
  Box(*engine, "static inside", {0, 0, 0}, {1, 1, 1});
  // The box's underside starts at 3.75 and the volume's top is at 2. Falling 1.75 m takes sqrt(2 *
  // 1.75 / 9.81) = 0.6 s, so the box is still outside after 0.3 s and inside after 0.8 s.
  lb::GameObject* falling = Box(*engine, "falling", {0, 4, 0}, {0.5f, 0.5f, 0.5f});
  falling->AddComponent<lb::Rigidbody>();
  testing_support::StepSeconds(*engine, 0.3f);
  EXPECT_EQ(zone->enters, 0);  // the static box inside never counts
  testing_support::StepSeconds(*engine, 0.5f);
  EXPECT_EQ(zone->enters, 1);  // the falling body did (it rests on the static box)
  EXPECT_EQ(zone->exits, 0);
}

// Ways for an overlap to end without either object moving out of the other.
enum class Leave { DisableVolume, DisableVisitor, DestroyVisitor };

class LeavingATrigger : public ::testing::TestWithParam<Leave> {};

TEST_P(LeavingATrigger, SendsOneExitToTheSideThatStays) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* volume = Trigger(*engine, "zone", {0, 0, 0}, {4, 4, 4});
  auto* zone = volume->AddComponent<ContactRecorder>();
  lb::GameObject* visitor = Box(*engine, "visitor", {0, 0, 0}, {1, 1, 1});
  auto* body = visitor->AddComponent<lb::Rigidbody>();
  // Without gravity the visitor stays at the centre of the volume, so the overlap can end only
  // through the switch below.
  body->useGravity = false;
  auto* guest = visitor->AddComponent<ContactRecorder>();
  testing_support::StepFrames(*engine, 3);
  // Both sides must have entered first, or a later count of zero exits would prove nothing.
  ASSERT_EQ(zone->enters, 1);
  ASSERT_EQ(guest->enters, 1);
  switch (GetParam()) {
    case Leave::DisableVolume:
      volume->GetComponent<lb::Collider>()->SetEnabled(false);
      break;
    case Leave::DisableVisitor:
      visitor->GetComponent<lb::Collider>()->SetEnabled(false);
      break;
    case Leave::DestroyVisitor:
      engine->Destroy(visitor);
      break;
  }
  testing_support::StepFrames(*engine, 5);
  // The side that was switched off gets no exit. In the other cases the guest's counters are left
  // unread, because destroying the visitor takes its recorder with it.
  if (GetParam() == Leave::DisableVolume) {
    EXPECT_EQ(guest->exits, 1);
    EXPECT_EQ(zone->exits, 0);
  } else {
    EXPECT_EQ(zone->exits, 1);
    EXPECT_EQ(zone->enters, 1);
  }
  // The world must also drop its own record of the pair, so that no stale entry outlives the
  // disabled or destroyed collider.
  EXPECT_EQ(engine->Get<lb::PhysicsWorld>().contactPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingATrigger,
                         ::testing::Values(Leave::DisableVolume, Leave::DisableVisitor, Leave::DestroyVisitor));

// A trigger handler that switches its own volume off (one-shot volumes do this).
class OneShot : public lb::Component {
  LB_COMPONENT(OneShot)
 public:
  void OnTriggerEnter(lb::Collider&) override {
    ++fired;
    // Runs while the world is delivering contacts, so the set of live pairs changes in the middle
    // of delivery.
    gameObject().GetComponent<lb::Collider>()->SetEnabled(false);
  }
  int fired = 0;
};

TEST(Contacts, AVolumeSwitchingItselfOffInsideItsHandlerIsSafe) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* volume = Trigger(*engine, "once", {0, 0, 0}, {4, 4, 4});
  auto* once = volume->AddComponent<OneShot>();
  std::vector<ContactRecorder*> guests;
  for (int i = 0; i < 3; ++i) {
    // Centres at x = -1, 0 and 1 with a width of 0.5 keep the guests apart from each other yet
    // inside the 4 m volume, so all three overlaps begin in the same step.
    lb::GameObject* v = Box(*engine, "guest", {static_cast<float>(i) - 1.0f, 0, 0}, {0.5f, 0.5f, 0.5f});
    v->AddComponent<lb::Rigidbody>()->useGravity = false;
    guests.push_back(v->AddComponent<ContactRecorder>());
  }
  testing_support::StepFrames(*engine, 5);
  // Three pairs begin together, but once the first call has disabled the volume the other two must
  // not reach its handler.
  EXPECT_EQ(once->fired, 1);
  int entered = 0;
  for (auto* g : guests) {
    // A guest may see no callbacks or a matched enter and exit, depending on when the volume went
    // off; an enter without its exit is the failure.
    EXPECT_EQ(g->enters, g->exits);  // nobody keeps a half-open pair
    entered += g->enters;
  }
  EXPECT_LE(entered, 3);
}

TEST(Contacts, ABoxLandingOnTheFloorReportsOneCollisionToBoth) {
  auto engine = testing_support::MakeEngine();
  auto* floor = Floor(*engine)->AddComponent<ContactRecorder>();
  // The underside starts at 1.5, so the crate falls 1.5 m, hits at about 5.4 m/s and rests with
  // its centre at 0.5. The velocity bounds of 4 leave room for stepping error.
  lb::GameObject* crate = Box(*engine, "crate", {0, 2, 0}, {1, 1, 1});
  crate->AddComponent<lb::Rigidbody>();
  auto* box = crate->AddComponent<ContactRecorder>();
  testing_support::StepSeconds(*engine, 2.0f);
  EXPECT_EQ(floor->collisionEnters, 1);
  EXPECT_EQ(box->collisionEnters, 1);
  EXPECT_EQ(box->collisionExits, 0);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  // Seen from the crate: the floor is the other collider, the normal points up at the crate,
  // and the crate was falling (about sqrt(2 g 1.5) m/s) relative to the floor.
  EXPECT_EQ(box->lastCollision.collider, floor->gameObject().GetComponent<lb::Collider>());
  EXPECT_GT(box->lastCollision.normal.y, 0.9f);
  EXPECT_LT(box->lastCollision.relativeVelocity.y, -4.0f);
  // Each side gets the relative velocity from its own point of view, so the floor sees the
  // opposite sign.
  EXPECT_GT(floor->lastCollision.relativeVelocity.y, 4.0f);
}

TEST(Contacts, IgnoredColliderPairsPassThrough) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* floor = Floor(*engine);
  lb::GameObject* crate = Box(*engine, "crate", {0, 1, 0}, {1, 1, 1});
  crate->AddComponent<lb::Rigidbody>();
  auto& world = engine->Get<lb::PhysicsWorld>();
  world.IgnoreCollision(*floor->GetComponent<lb::Collider>(), *crate->GetComponent<lb::Collider>());
  // Asked with the arguments swapped, since ignoring a pair must not depend on their order.
  EXPECT_TRUE(world.GetIgnoreCollision(*crate->GetComponent<lb::Collider>(), *floor->GetComponent<lb::Collider>()));
  testing_support::StepSeconds(*engine, 1.0f);
  // One second of free fall from y = 1 ends near -3.9, while a crate stopped by the floor would
  // stay at about 0.5.
  EXPECT_LT(crate->transform().position().y, -1.0f);
}

}  // namespace
