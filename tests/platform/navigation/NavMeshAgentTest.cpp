// Agents on small floors: walking round a wall and stopping at the stopping distance, path state
// while planning, holding still, simulated-only motion, warping, two agents meeting face to face
// in a 1.2 m doorway, and a long winding way asked for again every step.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavFixtures.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/TestEngine.h"

namespace {

using lb::NavMeshAgent;
using lb::NavMeshPathStatus;
using lb::Vector3;

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

class NavMeshAgentTest : public ::testing::Test {
 protected:
  void Bake(const navtest::Soup& soup) { ASSERT_TRUE(world.Bake(soup.vertices, soup.indices)); }
  NavMeshAgent* Agent(const char* name, const Vector3& at) {
    lb::GameObject* o = engine->CreateGameObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }

  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::NavigationWorld& world = engine->Get<lb::NavigationWorld>();
};

TEST_F(NavMeshAgentTest, WalksRoundTheWallAndStopsWithinStoppingDistance) {
  Bake(navtest::FloorWithWall());
  NavMeshAgent* agent = Agent("walker", {5, 0, 2});
  agent->stoppingDistance = 0.5f;
  ASSERT_TRUE(agent->isOnNavMesh());
  const Vector3 target{15, 0, 2};
  ASSERT_TRUE(agent->SetDestination(target));
  EXPECT_TRUE(agent->pathPending());
  navtest::StepPhysics(*engine, 1);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(agent->remainingDistance(), 16.3f, 0.6f);

  float maxZ = 0.0f;
  for (int step = 0; step < 600; ++step) {  // 12 s for ~16 m at 3.5 m/s
    navtest::StepPhysics(*engine, 1);
    const Vector3 p = agent->transform().position();
    maxZ = std::max(maxZ, p.z);
    ASSERT_FALSE(p.x > 9.5f && p.x < 10.5f && p.z < 8.0f) << "walked through the wall at step " << step;
  }
  const Vector3 end = agent->transform().position();
  EXPECT_GT(maxZ, 8.0f);                       // went round the wall's end
  EXPECT_LE(Flat(end, target), 0.5f + 0.05f);  // within the stopping distance...
  EXPECT_GT(Flat(end, target), 0.3f);          // ...and stopped there, not at the target
  EXPECT_LT(agent->velocity().magnitude(), 0.05f);
  EXPECT_EQ(agent->nextPosition(), end);
  EXPECT_EQ(agent->stuckReplans(), 0);
  // Turned towards where it walked last (down the -z leg back to the target: yaw ~ 135..180).
  const float yaw = agent->transform().eulerAngles().y;
  EXPECT_GT(yaw, 100.0f);
  EXPECT_LT(yaw, 200.0f);
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsAndResumes) {
  Bake(navtest::Floor());
  NavMeshAgent* agent = Agent("walker", {2, 0, 5});
  ASSERT_TRUE(agent->SetDestination({18, 0, 5}));
  navtest::StepPhysics(*engine, 25);  // 0.5 s walking
  const Vector3 walking = agent->velocity();
  ASSERT_GT(walking.x, 2.0f);
  agent->SetVelocity(walking * 0.5f);  // braking by hand takes effect at once
  EXPECT_NEAR(agent->velocity().x, walking.x * 0.5f, 1e-4f);
  agent->isStopped = true;
  navtest::StepPhysics(*engine, 50);  // brakes to a stop
  const Vector3 held = agent->transform().position();
  navtest::StepPhysics(*engine, 50);
  EXPECT_LT(Flat(agent->transform().position(), held), 0.01f);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->stuckReplans(), 0);  // standing still on purpose is not being stuck

  agent->isStopped = false;
  navtest::StepPhysics(*engine, 400);
  EXPECT_LT(Flat(agent->transform().position(), {18, 0, 5}), 0.1f);

  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionOnlyTheSimulatedPositionMoves) {
  Bake(navtest::Floor());
  NavMeshAgent* agent = Agent("walker", {2, 0, 5});
  agent->updatePosition = false;
  ASSERT_TRUE(agent->SetDestination({10, 0, 5}));
  navtest::StepPhysics(*engine, 50);
  EXPECT_EQ(agent->transform().position(), Vector3(2, 0, 5));
  EXPECT_GT(agent->nextPosition().x, 3.0f);

  // Pulling the simulated position back keeps it on the mesh: it slides, it does not leave.
  agent->SetNextPosition({3, 0, -4});
  EXPECT_NEAR(agent->nextPosition().z, 0.3f, 0.15f);
}

TEST_F(NavMeshAgentTest, WarpAndOffMeshAgents) {
  Bake(navtest::FloorWithWall());
  NavMeshAgent* agent = Agent("walker", {5, 0, 2});
  ASSERT_TRUE(agent->SetDestination({15, 0, 2}));
  navtest::StepPhysics(*engine, 5);
  ASSERT_TRUE(agent->Warp({15, 0.5f, 5}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {15, 0, 5}), 0.05f);
  EXPECT_FALSE(agent->Warp({50, 0, 50}));
  EXPECT_LT(Vector3::Distance(agent->transform().position(), {15, 0, 5}), 0.05f);

  lb::LogCapture log;
  NavMeshAgent* lost = Agent("lost", {50, 0, 50});
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, "lost is not close enough to the navmesh"));
  EXPECT_FALSE(lost->SetDestination({5, 0, 5}));
  EXPECT_FALSE(lost->hasPath());
  navtest::StepPhysics(*engine, 5);
  EXPECT_EQ(lost->transform().position(), Vector3(50, 0, 50));

  // A destination off the mesh is refused; a disabled agent refuses with an error.
  EXPECT_FALSE(agent->SetDestination({50, 0, 50}));
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "SetDestination needs an active NavMeshAgent"));
}

TEST_F(NavMeshAgentTest, WithoutNavMeshAgentsStayPutAndPathsAreInvalid) {
  lb::LogCapture log;
  NavMeshAgent* agent = Agent("walker", {5, 0, 2});
  EXPECT_FALSE(agent->SetDestination({15, 0, 2}));
  lb::NavMeshPath path;
  EXPECT_FALSE(agent->CalculatePath({15, 0, 2}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  navtest::StepPhysics(*engine, 5);
  EXPECT_EQ(agent->transform().position(), Vector3(5, 0, 2));
}

TEST_F(NavMeshAgentTest, FaceToFaceInADoorwayBothGetThrough) {
  navtest::Soup soup = navtest::Floor();
  // A 1.2 m wide doorway through a 2 m thick wall at x = 10 (z 4.4..5.6): room for one agent.
  soup.Box({9, 0, 0}, {11, navtest::kWallHeight, 4.4f});
  soup.Box({9, 0, 5.6f}, {11, navtest::kWallHeight, 10});
  Bake(soup);
  // Without stuck handling the two stand nose to nose in the doorway for good; with it both
  // arrive. The first case keeps the fixture honest: it must really block.
  for (const float z : {4.9f, 5.1f}) {
    for (const bool stuckHandling : {false, true}) {
      NavMeshAgent* east = Agent("east", {6, 0, z});
      NavMeshAgent* west = Agent("west", {14, 0, z});
      if (!stuckHandling) east->stuckSeconds = west->stuckSeconds = 1e9f;
      ASSERT_TRUE(east->SetDestination({16, 0, z}));
      ASSERT_TRUE(west->SetDestination({4, 0, z}));
      bool arrived = false;
      for (int steps = 0; steps < 1500 && !arrived; ++steps) {  // 30 s
        navtest::StepPhysics(*engine, 1);
        arrived = Flat(east->transform().position(), {16, 0, z}) < 0.2f &&
                  Flat(west->transform().position(), {4, 0, z}) < 0.2f;
      }
      EXPECT_EQ(arrived, stuckHandling) << "z " << z << ", stuck handling " << stuckHandling
                                        << ": east at x=" << east->transform().position().x
                                        << ", west at x=" << west->transform().position().x;
      engine->DestroyImmediate(&east->gameObject());
      engine->DestroyImmediate(&west->gameObject());
    }
  }
}

// Gameplay that follows a target asks for it every physics step. Through a maze the path takes
// the planner more than one step; each request used to drop the one queued before it, so the
// agent stood at the nearest point of its first short guess for good. A target that moves a
// little each step must be followed all the same, the destination always the point last asked.
TEST_F(NavMeshAgentTest, AskedEveryStepALongWayRoundTheAgentStillSetsOff) {
  // 30 lanes 1.2 m wide along z between walls 0.3 m thick, each open at one end in turn: the way
  // from the first lane to the last is about 600 m.
  constexpr int kLanes = 30;
  constexpr float kPitch = 1.5f;
  navtest::Soup soup;
  soup.Box({0, -0.2f, 0}, {kPitch * kLanes, 0, 20});
  for (int i = 1; i < kLanes; ++i) {
    const float x = kPitch * static_cast<float>(i);
    if (i % 2)
      soup.Box({x - 0.15f, 0, 0}, {x + 0.15f, navtest::kWallHeight, 18});
    else
      soup.Box({x - 0.15f, 0, 2}, {x + 0.15f, navtest::kWallHeight, 20});
  }
  Bake(soup);
  struct Case {
    const char* what;
    float drift;  // metres the target moves along the last lane each step
  };
  for (const Case c : {Case{"still target", 0.0f}, Case{"creeping target", 0.01f}}) {
    SCOPED_TRACE(c.what);
    const Vector3 start{0.75f, 0, 1};
    NavMeshAgent* agent = Agent("walker", start);
    Vector3 target{kPitch * kLanes - 0.75f, 0, 4};
    bool planned = false;
    for (int step = 0; step < 150; ++step) {  // 3 s
      target.z += c.drift;
      ASSERT_TRUE(agent->SetDestination(target));
      EXPECT_LT(Flat(agent->destination(), target), 0.01f) << "step " << step;
      navtest::StepPhysics(*engine, 1);
      planned = planned || (agent->hasPath() && agent->pathStatus() == NavMeshPathStatus::PathComplete);
    }
    EXPECT_TRUE(planned);
    EXPECT_GT(Flat(agent->transform().position(), start), 5.0f);
    engine->DestroyImmediate(&agent->gameObject());
  }
}

}  // namespace
