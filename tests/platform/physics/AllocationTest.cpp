// Once warm, physics steps, capsule moves, contact delivery and queries allocate nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint.h"
#include "support/AllocationCounter.h"

namespace {}  // namespace

namespace {

using namespace physics_test;

// Counts delivered callbacks, so the test can tell a frame without allocations from a frame in
// which nothing was reported. The handlers only bump an int, so they add no allocation of their
// own.
class Listener : public lb::Component {
  LB_COMPONENT(Listener)
 public:
  void OnTriggerEnter(lb::Collider&) override { ++events; }
  void OnTriggerStay(lb::Collider&) override { ++events; }
  void OnTriggerExit(lb::Collider&) override { ++events; }
  void OnCollisionEnter(const lb::Collision&) override { ++events; }
  int events = 0;
};

TEST(PhysicsAllocation, WarmStepsMovesAndQueriesAllocateNothing) {
  auto engine = testing_support::MakeEngine();
  auto& world = engine->Get<lb::PhysicsWorld>();
  Floor(*engine);
  for (int i = 0; i < 20; ++i) {
    // Crate 7, for example, gets column 2 and row 1, so its centre is at x = 2 * 2 - 4 = 0 and y =
    // 1 + 1 = 2.
    const int column = i % 5, row = i / 5;  // five crates a row, rows stacked up
    lb::GameObject* o =
        Box(*engine, "crate", {static_cast<float>(column) * 2.0f - 4.0f, 1.0f + static_cast<float>(row), 6},
            {0.5f, 0.5f, 0.5f});
    o->AddComponent<lb::Rigidbody>();
    o->AddComponent<Listener>();
  }
  auto* zone = Trigger(*engine, "zone", {0, 1, 2}, {6, 2, 1})->AddComponent<Listener>();
  lb::GameObject* door = Box(*engine, "door", {10.5f, 1, 0}, {1, 2, 0.1f});
  door->AddComponent<lb::Rigidbody>()->useGravity = false;
  auto* hinge = door->AddComponent<lb::HingeJoint>();
  hinge->anchor = {-0.5f, 0, 0};
  hinge->axis = {0, 1, 0};
  hinge->useMotor = true;
  hinge->motor = {30.0f, 50.0f};
  auto* cc = Capsule(*engine, {0, 0, 0});
  std::vector<lb::RaycastHit> hits;
  // The calls above create 24 objects (floor, 20 crates, zone, door, capsule). Room for 32 results
  // keeps the vectors from growing while allocations are counted.
  hits.reserve(32);
  std::vector<lb::Collider*> overlaps;
  overlaps.reserve(32);
  auto frame = [&](float z) {
    cc->Move({0, -0.05f, z});
    lb::RaycastHit hit;
    world.Raycast({0, 1, -5}, {0, 0, 1}, hit, 100.0f);
    world.RaycastAll({0, 1, -5}, {0, 0, 1}, hits, 100.0f);
    world.SphereCast({0, 1, -5}, 0.3f, {0, 0, 1}, hit, 20.0f);
    world.OverlapSphere({0, 1, 6}, 3.0f, overlaps);
    engine->Step(1.0f / 50.0f);
  };
  // Fifty moves of 0.05 m carry the capsule 2.5 m forward into the zone and fifty bring it back,
  // so the counted round can repeat the same path.
  for (int i = 0; i < 100; ++i) frame(i < 50 ? 0.05f : -0.05f);  // warm: through the zone and back

  testing_support::AllocationCounter::Start();
  auto probe = std::make_unique<int>(1);
  ASSERT_EQ(testing_support::AllocationCounter::Stop(), 1);  // the counter works

  // Read before counting starts; a later rise shows that the zero was measured with trigger
  // callbacks running.
  const int before = zone->events;
  testing_support::AllocationCounter::Start();
  for (int i = 0; i < 100; ++i) frame(i < 50 ? 0.05f : -0.05f);
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0);
  EXPECT_GT(zone->events, before);  // callbacks did run in the counted frames
}

}  // namespace
