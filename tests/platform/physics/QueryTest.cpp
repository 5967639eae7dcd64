// Rays, line casts, sphere casts and overlaps: layer masks, trigger inclusion, ordering, the
// collider behind a hit, and the static geometry handed to navigation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace physics_test;
using lb::LayerMask;
using lb::QueryTriggerInteraction;
using lb::Vector3;

// Casts rays and spheres and runs overlap and box queries against known boxes, then checks which
// colliders come back, in what order and how far away. Scene lines up a trigger volume, a wall on
// its own layer and a back wall along z, so changing the mask or trigger choice changes which one
// is nearest. Tests on bodies, static geometry and later changes build worlds of their own. Result
// lists are passed in by the caller and refilled by each query, so one list can serve several
// calls.
constexpr int kWallLayer = 8;

// Members are initialised in the order they are declared: the world reference and the boxes need
// the engine, so it must stay first. The world and the objects belong to the engine and live no
// longer than the Scene does.
struct Scene {
  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::PhysicsWorld& world = engine->Get<lb::PhysicsWorld>();
  lb::GameObject* volume = Trigger(*engine, "volume", {0, 1, 3}, {4, 2, 1});      // near face z = 2.5
  lb::GameObject* wall = Box(*engine, "wall", {0, 1, 6}, {4, 2, 1}, kWallLayer);  // near face z = 5.5
  lb::GameObject* back = Box(*engine, "back", {0, 1, 9}, {4, 2, 1});              // near face z = 8.5
};

struct RayCase {
  // Also becomes the test's name suffix, so it must be unique among the cases and made of
  // characters GoogleTest accepts in a name.
  const char* name;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  // Matters when the query says UseGlobal; an explicit Collide or Ignore overrides it.
  bool globalTriggers;
  const char* expected;  // nullptr: no hit
  float distance;
};

class RayFilter : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayFilter, MaskAndTriggerChoiceDecideTheClosestHit) {
  Scene s;
  const RayCase& c = GetParam();
  s.world.queriesHitTriggers = c.globalTriggers;
  lb::RaycastHit hit;
  // The ray starts at z = 0 and runs along +z at the boxes' mid height, so the distance and the
  // hit point's z are the same number.
  const bool found = s.world.Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.triggers);
  ASSERT_EQ(found, c.expected != nullptr);
  if (!found) return;
  EXPECT_EQ(hit.gameObject()->name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  // The normal faces back along the ray, out of the near face.
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// With all layers, the trigger choice decides between the volume at 2.5 and the wall at 5.5.
// Masking out the wall lets the ray go on to the back at 8.5. In the onlyWall case triggers are
// allowed, yet the volume is still skipped, because the mask applies to triggers too.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayFilter,
    ::testing::Values(
        RayCase{"default", LayerMask::All(), QueryTriggerInteraction::UseGlobal, false, "wall", 5.5f},
        RayCase{"collide", LayerMask::All(), QueryTriggerInteraction::Collide, false, "volume", 2.5f},
        RayCase{"global", LayerMask::All(), QueryTriggerInteraction::UseGlobal, true, "volume", 2.5f},
        RayCase{"ignoreWins", LayerMask::All(), QueryTriggerInteraction::Ignore, true, "wall", 5.5f},
        RayCase{"maskedOut", ~LayerMask::Of(kWallLayer), QueryTriggerInteraction::Ignore, false, "back", 8.5f},
        RayCase{"onlyWall", LayerMask::Of(kWallLayer), QueryTriggerInteraction::Collide, false, "wall", 5.5f},
        RayCase{"nothing", LayerMask::Of(3), QueryTriggerInteraction::Collide, false, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Queries, RaycastAllIsSortedOncePerColliderAndReusesTheList) {
  Scene s;
  std::vector<lb::RaycastHit> hits;
  // Room for more than the three expected hits, so an unchanged data pointer later shows that the
  // query refilled this list without replacing its storage.
  hits.reserve(8);
  const auto* storage = hits.data();
  // The ray comes from z = 12, so it meets far faces at 9.5, 6.5 and 3.5, at distances 2.5, 5.5
  // and 8.5. That is the reverse of the order in which the boxes were created, so the list must
  // really be sorted by distance.
  EXPECT_EQ(
      s.world.RaycastAll({0, 1, 12}, {0, 0, -1}, hits, 100.0f, LayerMask::All(), QueryTriggerInteraction::Collide), 3);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject(), s.back);
  EXPECT_EQ(hits[1].gameObject(), s.wall);
  EXPECT_EQ(hits[2].gameObject(), s.volume);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
  EXPECT_EQ(hits.data(), storage);
  // Limited length; a line cast stops at its end point.
  EXPECT_EQ(s.world.RaycastAll({0, 1, 12}, {0, 0, -1}, hits, 5.0f), 1);
  // Ends 0.1 m short of the wall's face at 5.5; the next one ends 0.1 m beyond it. Both cross the
  // volume, which does not count because triggers are left out by default.
  EXPECT_FALSE(s.world.Linecast({0, 1, 0}, {0, 1, 5.4f}));
  lb::RaycastHit hit;
  EXPECT_TRUE(s.world.Linecast({0, 1, 0}, {0, 1, 5.6f}, hit));
  EXPECT_EQ(hit.gameObject(), s.wall);
}

TEST(Queries, SphereCastAndOverlap) {
  Scene s;
  Floor(*s.engine);
  lb::RaycastHit hit;
  // A sphere resting on the floor casts forward: the floor it touches at the start is not a hit.
  ASSERT_TRUE(s.world.SphereCast({0, 0.5f, 0}, 0.5f, {0, 0, 1}, hit, 20.0f));
  EXPECT_EQ(hit.gameObject(), s.wall);
  // The sphere's front starts at z = 0.5 and touches the face at 5.5, so the centre travels 5 m.
  // The distance is that travel, while the hit point lies on the wall's surface.
  EXPECT_NEAR(hit.distance, 5.0f, 0.01f);
  EXPECT_NEAR(hit.point.z, 5.5f, 0.01f);
  // After 4 m the sphere's front is at 4.5, still 1 m short of the wall.
  EXPECT_FALSE(s.world.SphereCast({0, 0.5f, 0}, 0.5f, {0, 0, 1}, hit, 4.0f));
  std::vector<lb::RaycastHit> hits;
  // At y = 1 with radius 0.3 the sphere clears the floor, leaving the volume, the wall and the
  // back.
  EXPECT_EQ(s.world.SphereCastAll({0, 1, 0}, 0.3f, {0, 0, 1}, hits, 20.0f, LayerMask::All(),
                                  QueryTriggerInteraction::Collide),
            3);

  std::vector<lb::Collider*> found;
  // The centre at z = 4.5 is 1 m from both the volume's far face at 3.5 and the wall's near face
  // at 5.5, so radius 1.2 reaches both. The floor is 1.5 m below and out of reach.
  EXPECT_EQ(s.world.OverlapSphere({0, 1.5f, 4.5f}, 1.2f, found, LayerMask::All(), QueryTriggerInteraction::Collide), 2);
  EXPECT_EQ(s.world.OverlapSphere({0, 1.5f, 4.5f}, 1.2f, found), 1);  // triggers ignored by default
  EXPECT_EQ(found[0]->gameObject().name(), "wall");
  EXPECT_EQ(s.world.OverlapSphere({0, 1.5f, 4.5f}, 1.2f, found, ~LayerMask::Of(kWallLayer)), 0);
  EXPECT_TRUE(s.world.CheckSphere({0, 1.5f, 4.5f}, 1.2f));
  // A radius of 0.9 falls short of the wall, which is 1 m away.
  EXPECT_FALSE(s.world.CheckSphere({0, 1.5f, 4.5f}, 0.9f));
}

TEST(Queries, HitsOnABodyNameTheColliderAndTheBody) {
  auto engine = testing_support::MakeEngine();
  auto& world = engine->Get<lb::PhysicsWorld>();
  lb::GameObject* root = engine->CreateGameObject("cart");
  root->transform().SetPosition({0, 0, 5});
  auto* rb = root->AddComponent<lb::Rigidbody>();
  rb->isKinematic = true;
  root->AddComponent<lb::BoxCollider>()->SetSize({1, 1, 1});
  // The knob has a collider but no body of its own, so it belongs to the body on its parent.
  lb::GameObject* knob = engine->CreateGameObject("knob", &root->transform());
  knob->transform().SetLocalPosition({2, 0, 0});
  knob->AddComponent<lb::SphereCollider>()->SetRadius(0.25f);
  lb::RaycastHit hit;
  // At x = 2 the ray passes beside the cart, which ends at x = 0.5, and meets the knob at 5 - 0.25
  // = 4.75. The hit names the knob as the object but the cart's body as the rigidbody.
  ASSERT_TRUE(world.Raycast({2, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), knob);
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), root);
  EXPECT_NEAR(knob->GetComponent<lb::Collider>()->bounds().center.x, 2.0f, 1e-3f);
}

TEST(Queries, StaticGeometryHoldsOnlyFixedSolidColliders) {
  auto engine = testing_support::MakeEngine();
  auto& world = engine->Get<lb::PhysicsWorld>();
  Box(*engine, "floor", {0, -0.5f, 0}, {10, 1, 10});
  Trigger(*engine, "volume", {0, 1, 0}, {1, 1, 1});
  Box(*engine, "crate", {3, 1, 0}, {1, 1, 1})->AddComponent<lb::Rigidbody>();
  Box(*engine, "other layer", {0, 5, 0}, {1, 1, 1}, 9);
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  world.CollectStaticGeometry(vertices, indices, ~LayerMask::Of(9));
  // One box is 12 triangles of 3 indices, so 36 means that the floor alone was collected: the
  // volume is a trigger, the crate has a body and the last box is masked out.
  ASSERT_EQ(indices.size(), 36u);
  float top = -100.0f;
  int upward = 0;
  for (size_t i = 0; i < indices.size(); i += 3) {
    const Vector3 a = vertices[static_cast<size_t>(indices[i])], b = vertices[static_cast<size_t>(indices[i + 1])],
                  c = vertices[static_cast<size_t>(indices[i + 2])];
    top = std::max({top, a.y, b.y, c.y});
    // The cross product's sign shows which way the winding makes a triangle face. Asking for all
    // three corners at y = 0 leaves out the sides and the bottom, so the two triangles of the top
    // face remain; with reversed winding the count would be 0.
    if (Vector3::Cross(b - a, c - a).y > 0.0f && a.y == 0.0f && b.y == 0.0f && c.y == 0.0f) ++upward;
  }
  EXPECT_FLOAT_EQ(top, 0.0f);
  EXPECT_EQ(upward, 2);  // the floor's top, facing up
}

// Changes made after a collider joined the world reach it at the next physics step, and only
// then: the step brings up to date exactly the colliders whose shape, trigger flag or transform
// (their own or a parent's) changed.
TEST(Queries, ChangesAfterJoiningReachTheWorldAtTheNextStep) {
  // The change receives both the box and its parent, so one loop can cover edits made to either.
  struct Case {
    const char* what;
    std::function<void(lb::GameObject& box, lb::GameObject& parent)> change;
    float distanceAfter;  // of a ray along +z from the origin; < 0: no hit
  };
  // Each distance is the new near face. Depth 3 gives 5 - 1.5 = 3.5, and a centre moved by 1 gives
  // 6 - 0.5 = 5.5. Moving the parent to z = -2 puts the box at 3, hence 2.5. Scaling the parent by
  // 3 stretches both the offset and the depth: 15 - 1.5 = 13.5.
  const Case cases[] = {
      {"resized",
       [](lb::GameObject& b, lb::GameObject&) {
         b.GetComponent<lb::BoxCollider>()->SetSize({2, 2, 3});
       },
       3.5f},
      {"centre moved",
       [](lb::GameObject& b, lb::GameObject&) {
         b.GetComponent<lb::BoxCollider>()->SetCenter({0, 0, 1});
       },
       5.5f},
      {"made a trigger",
       [](lb::GameObject& b, lb::GameObject&) { b.GetComponent<lb::BoxCollider>()->SetIsTrigger(true); }, -1.0f},
      {"moved itself",
       [](lb::GameObject& b, lb::GameObject&) {
         b.transform().SetLocalPosition({0, 0, 7});
       },
       6.5f},
      {"parent moved",
       [](lb::GameObject&, lb::GameObject& p) {
         p.transform().SetPosition({0, 1, -2});
       },
       2.5f},
      {"parent scaled",
       [](lb::GameObject&, lb::GameObject& p) {
         p.transform().SetLocalScale({1, 1, 3});
       },
       13.5f},
      {"set to what it was",
       [](lb::GameObject& b, lb::GameObject&) {
         b.GetComponent<lb::BoxCollider>()->SetSize({2, 2, 1});
       },
       4.5f},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so that one change cannot leak into the next.
    auto engine = testing_support::MakeEngine();
    auto& world = engine->Get<lb::PhysicsWorld>();
    lb::GameObject* parent = engine->CreateGameObject("parent");
    parent->transform().SetPosition({0, 1, 0});
    lb::GameObject* box = Box(*engine, "box", {0, 1, 5}, {2, 2, 1});  // near face z = 4.5
    box->transform().SetParent(&parent->transform());
    // Takes in the new parent link before the change, so that what differs after the second step
    // is due to the change alone.
    engine->Step(0.02f);
    lb::RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {0, 0, 1}, hit)) << c.what;
    ASSERT_NEAR(hit.distance, 4.5f, 1e-3f) << c.what;

    c.change(*box, *parent);
    // Not before the step...
    ASSERT_TRUE(world.Raycast({0, 1, 0}, {0, 0, 1}, hit)) << c.what;
    // Still the old distance: the query answers from the state of the last step, although the
    // components already hold the new values.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << c.what;
    // ...but at it.
    engine->Step(0.02f);
    const bool hitAfter =
        world.Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::All(), QueryTriggerInteraction::Ignore);
    // The cast ignores triggers explicitly, so the box made into a trigger counts as a miss here,
    // marked by the negative distance.
    EXPECT_EQ(hitAfter, c.distanceAfter >= 0.0f) << c.what;
    // On a miss the hit is not read.
    if (hitAfter && c.distanceAfter >= 0.0f) {
      EXPECT_NEAR(hit.distance, c.distanceAfter, 1e-3f) << c.what;
    }
  }
}

// The broadphase box query names at least every collider an exact sweep inside the box hits
// (what the patrol points rely on to skip their sweep), and keeps the mask and trigger rules.
TEST(Queries, CollidersInABoxHoldEverySweepHitInsideIt) {
  Scene s;
  lb::GameObject* crate = Box(*s.engine, "crate", {3, 0.5f, 4}, {1, 1, 1});
  crate->AddComponent<lb::Rigidbody>()->isKinematic = true;
  lb::GameObject* lid = s.engine->CreateGameObject("lid", &crate->transform());
  // Puts the lid's centre at y = 1.1, so the sphere pokes out above the crate's top at 1.0 and a
  // sweep can hit it without touching the crate.
  lid->transform().SetLocalPosition({0, 0.6f, 0});
  lid->AddComponent<lb::SphereCollider>()->SetRadius(0.3f);
  s.engine->Step(0.02f);

  std::vector<lb::Collider*> near;
  std::vector<lb::RaycastHit> hits;
  int sweepsWithHits = 0;
  // Starts, directions and radii are spread by fixed formulas, not random numbers, so the sweep
  // index in a failure message is enough to reproduce it.
  for (int i = 0; i < 60; ++i) {
    const float a = static_cast<float>(i) * 0.37f;
    const Vector3 from{std::sin(a) * 3.0f, 1.0f, 2.0f + static_cast<float>(i % 9)};
    const Vector3 dir = Vector3(std::cos(a * 1.7f), 0.1f, std::sin(a * 1.7f)).normalized();
    const float radius = 0.2f + 0.02f * static_cast<float>(i % 10), length = 2.0f;
    s.world.SphereCastAll(from, radius, dir, hits, length, LayerMask::All(), QueryTriggerInteraction::Collide);
    // The corners of both end points, widened by the radius, enclose the whole swept sphere. The
    // extra 0.05 keeps hits on the very edge inside the box; a radius of 0.2 gives a reach of
    // 0.25.
    const Vector3 to = from + dir * length, reach = Vector3::one() * (radius + 0.05f);
    s.world.CollidersInBox(Vector3::Min(from, to) - reach, Vector3::Max(from, to) + reach, near, LayerMask::All(),
                           QueryTriggerInteraction::Collide);
    sweepsWithHits += hits.empty() ? 0 : 1;
    for (const lb::RaycastHit& h : hits) {
      // Checked in one direction: the box query may name colliders the sweep missed, but must not
      // lack one that it hit.
      EXPECT_NE(std::find(near.begin(), near.end(), h.collider), near.end())
          << "sweep " << i << " hit " << h.collider->gameObject().name() << " outside the box query";
    }
  }
  // Guards against an empty pass, since sweeps that hit nothing satisfy the loop above without
  // testing anything.
  EXPECT_GT(sweepsWithHits, 10);

  // A body stands for all its colliders; mask and trigger rules as for every query.
  s.world.CollidersInBox({2, 0, 3}, {4, 2, 5}, near);
  // The crate and its lid share one body, yet both colliders are listed.
  EXPECT_EQ(near.size(), 2u);
  // This box reaches the volume and the wall. By default the wall alone counts, with triggers both
  // do, and with the wall's layer masked out just the volume is left.
  EXPECT_EQ(s.world.CollidersInBox({-1, 0, 2}, {1, 2, 7}, near), 1) << "triggers are left out by default";
  EXPECT_EQ(s.world.CollidersInBox({-1, 0, 2}, {1, 2, 7}, near, LayerMask::All(), QueryTriggerInteraction::Collide), 2);
  EXPECT_EQ(
      s.world.CollidersInBox({-1, 0, 2}, {1, 2, 7}, near, ~LayerMask::Of(kWallLayer), QueryTriggerInteraction::Collide),
      1);
}

}  // namespace
