// Carving: an obstacle in a doorway sends paths through the other doorway (or leaves them
// partial when both are shut), un-carving reopens the way, and "carve only while stationary" waits
// for the obstacle to stand still.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavFixtures.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/TestEngine.h"

namespace {

using lb::NavMeshPath;
using lb::NavMeshPathStatus;
using lb::Vector3;

class NavMeshObstacleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const navtest::Soup soup = navtest::TwoDoorways();
    ASSERT_TRUE(world.Bake(soup.vertices, soup.indices));
  }
  // A door leaf standing in a doorway, carving at once when switched on.
  lb::NavMeshObstacle* Door(const char* name, float z) {
    lb::GameObject* door = engine->CreateGameObject(name);
    door->transform().SetPosition({10, 1, z});
    auto* obstacle = door->AddComponent<lb::NavMeshObstacle>();
    obstacle->size = {0.1f, 2.0f, 1.2f};
    obstacle->carveOnlyStationary = false;
    return obstacle;
  }
  NavMeshPath PathAcross() {
    NavMeshPath path;
    world.CalculatePath({5, 0, 2.6f}, {15, 0, 2.6f}, lb::kNavMeshAllAreas, path);
    return path;
  }

  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::NavigationWorld& world = engine->Get<lb::NavigationWorld>();
};

TEST_F(NavMeshObstacleTest, CarvedDoorwaySendsThePathRoundAndUncarvingReopensIt) {
  lb::NavMeshObstacle* doorA = Door("doorA", 2.6f);
  lb::NavMeshObstacle* doorB = Door("doorB", 8.6f);
  navtest::StepPhysics(*engine, 1);
  NavMeshPath open = PathAcross();
  ASSERT_EQ(open.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(open.Length(), 10.0f, 0.3f);  // straight through doorway A

  doorA->carving = true;
  navtest::StepPhysics(*engine, 1);
  EXPECT_TRUE(doorA->isCarved());
  EXPECT_TRUE(world.carvingUpToDate());
  NavMeshPath around = PathAcross();
  ASSERT_EQ(around.status, NavMeshPathStatus::PathComplete);
  EXPECT_GT(around.Length(), 14.5f);  // up to doorway B at z ~8.6 and back (~15.2 m)
  bool throughB = false;
  for (const Vector3& c : around.corners) throughB |= c.z > 7.9f && std::fabs(c.x - 10.0f) < 1.0f;
  EXPECT_TRUE(throughB);

  doorB->carving = true;
  navtest::StepPhysics(*engine, 1);
  EXPECT_EQ(PathAcross().status, NavMeshPathStatus::PathPartial);

  doorA->carving = false;
  doorB->carving = false;
  navtest::StepPhysics(*engine, 1);
  EXPECT_FALSE(doorA->isCarved());
  NavMeshPath reopened = PathAcross();
  EXPECT_EQ(reopened.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(reopened.Length(), 10.0f, 0.3f);

  // A disabled obstacle leaves no hole behind.
  doorA->carving = true;
  navtest::StepPhysics(*engine, 1);
  doorA->SetEnabled(false);
  navtest::StepPhysics(*engine, 1);
  EXPECT_NEAR(PathAcross().Length(), 10.0f, 0.3f);
}

TEST_F(NavMeshObstacleTest, CarveOnlyStationaryWaitsForTheObstacleToStandStill) {
  lb::NavMeshObstacle* door = Door("door", 2.6f);
  door->carveOnlyStationary = true;
  door->timeToStationary = 0.5f;
  door->carving = true;
  navtest::StepPhysics(*engine, 10);  // 0.2 s
  EXPECT_FALSE(door->isCarved());
  navtest::StepPhysics(*engine, 20);  // 0.6 s standing still
  EXPECT_TRUE(door->isCarved());
  EXPECT_GT(PathAcross().Length(), 14.5f);

  // Swinging (moving every step) lifts the hole until it rests again.
  for (int i = 0; i < 5; ++i) {
    door->transform().SetPosition({10, 1, 2.6f + 0.01f * static_cast<float>(i + 1)});
    navtest::StepPhysics(*engine, 1);
    EXPECT_FALSE(door->isCarved()) << "step " << i;
  }
  EXPECT_NEAR(PathAcross().Length(), 10.0f, 0.3f);
  navtest::StepPhysics(*engine, 30);
  EXPECT_TRUE(door->isCarved());
}

TEST_F(NavMeshObstacleTest, WalkingAgentTakesTheOtherDoorwayWhenItsWayIsCarved) {
  lb::NavMeshObstacle* doorA = Door("doorA", 2.6f);
  lb::GameObject* o = engine->CreateGameObject("walker");
  o->transform().SetPosition({5, 0, 2.6f});
  auto* agent = o->AddComponent<lb::NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({15, 0, 2.6f}));
  navtest::StepPhysics(*engine, 40);  // 0.8 s: on its way to doorway A
  ASSERT_LT(agent->transform().position().x, 9.0f);
  doorA->carving = true;
  float maxZ = 0.0f;
  for (int i = 0; i < 500; ++i) {
    navtest::StepPhysics(*engine, 1);
    const Vector3 p = agent->transform().position();
    maxZ = std::max(maxZ, p.z);
    ASSERT_FALSE(std::fabs(p.x - 10.0f) < 0.3f && p.z < 4.0f) << "walked through the carved doorway";
  }
  EXPECT_GT(maxZ, 8.0f);  // went through doorway B
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {15, 0, 2.6f}), 0.2f);
}

TEST_F(NavMeshObstacleTest, TurnedObstacleCarvesAlongItsOwnAxis) {
  // A 4 m plank turned 45 degrees to the right in the open floor on the left: its long axis
  // runs from (-1, 0, +1) to (+1, 0, -1) around its centre.
  lb::GameObject* plank = engine->CreateGameObject("plank");
  plank->transform().SetPosition({5, 1, 5});
  plank->transform().SetEulerAngles({0, 45, 0});
  auto* obstacle = plank->AddComponent<lb::NavMeshObstacle>();
  obstacle->size = {4.0f, 2.0f, 0.2f};
  obstacle->carveOnlyStationary = false;
  obstacle->carving = true;
  navtest::StepPhysics(*engine, 1);
  ASSERT_TRUE(obstacle->isCarved());

  lb::NavMeshHit hit;
  const float d = 1.2f;  // along the diagonal, well inside the plank's length
  EXPECT_FALSE(world.SamplePosition({5 + d, 0, 5 - d}, hit, 0.2f)) << "the plank's own axis is carved";
  EXPECT_FALSE(world.SamplePosition({5 - d, 0, 5 + d}, hit, 0.2f)) << "the plank's own axis is carved";
  EXPECT_TRUE(world.SamplePosition({5 + d, 0, 5 + d}, hit, 0.2f)) << "the other diagonal stays walkable";
  EXPECT_TRUE(world.SamplePosition({5 - d, 0, 5 - d}, hit, 0.2f)) << "the other diagonal stays walkable";
}

}  // namespace
