// Ways longer than the agents' simulation can plan in one go, on a maze of lanes: the bare
// simulation aborts the process on a corridor of 256 polygons (the limit our legs stay under),
// and an agent walks a way of several hundred polygons, and one longer than our own 512-polygon
// plans, to its end without allocating on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavFixtures.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationNative.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

using lb::NavMeshAgent;
using lb::NavMeshPathStatus;
using lb::Vector3;

constexpr float kPitch = 1.5f;  // lane width 1.2 m plus a 0.3 m wall
constexpr float kLaneLength = 20.0f;
const Vector3 kStart{0.75f, 0, 1};

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// Lanes along z, each open at one end in turn, so the way from the first lane to lane k winds
// through every lane before it (about 19 m per lane).
navtest::Soup Maze(int lanes) {
  navtest::Soup soup;
  soup.Box({0, -0.2f, 0}, {kPitch * static_cast<float>(lanes), 0, kLaneLength});
  for (int i = 1; i < lanes; ++i) {
    const float x = kPitch * static_cast<float>(i);
    if (i % 2)
      soup.Box({x - 0.15f, 0, 0}, {x + 0.15f, navtest::kWallHeight, kLaneLength - 2});
    else
      soup.Box({x - 0.15f, 0, 2}, {x + 0.15f, navtest::kWallHeight, kLaneLength});
  }
  return soup;
}

void* CountedDetourAlloc(size_t size, dtAllocHint) {
  testing_support::AllocationCounter::Note();
  return std::malloc(size);
}
void DetourFree(void* p) { std::free(p); }

Vector3 InLane(int lane, float z) { return {kPitch * static_cast<float>(lane) + 0.75f, 0, z}; }

class NavMeshLongWayTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  void Bake(int lanes) {
    const navtest::Soup soup = Maze(lanes);
    ASSERT_TRUE(world.Bake(soup.vertices, soup.indices));
  }
  // Polygons on the service's own plan between two points (at most lb::kMaxPathPolys).
  int PlannedPolys(const Vector3& from, const Vector3& to) {
    lb::NavigationNative& n = *world.native();
    const float extents[3] = {2, 4, 2};
    float a[3], b[3];
    const dtPolyRef fromRef = lb::NearestPoly(*n.query, from, extents, n.filter, a);
    const dtPolyRef toRef = lb::NearestPoly(*n.query, to, extents, n.filter, b);
    int count = 0;
    n.query->findPath(fromRef, toRef, a, b, &n.filter, n.pathPolys, &count, lb::kMaxPathPolys);
    return count;
  }
  NavMeshAgent* Agent(const Vector3& at) {
    lb::GameObject* o = engine->CreateGameObject("walker");
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }

  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::NavigationWorld& world = engine->Get<lb::NavigationWorld>();
};

// Hands the bare simulation one far target and lets it plan; exits 0 unless it aborts.
[[noreturn]] void BareCrowdWalk(lb::NavigationNative& n, const Vector3& from, const Vector3& to) {
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(1, 1.0f, n.navMesh);
  const float extents[3] = {2, 4, 2};
  float start[3], end[3];
  lb::NearestPoly(*n.query, from, extents, n.filter, start);
  const dtPolyRef endRef = lb::NearestPoly(*n.query, to, extents, n.filter, end);
  dtCrowdAgentParams params{};
  params.radius = 0.3f;
  params.height = 1.8f;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = 3.6f;
  params.pathOptimizationRange = 9.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  const int index = crowd->addAgent(start, &params);
  crowd->requestMoveTarget(index, endRef, end);
  for (int step = 0; step < 300; ++step) crowd->update(0.02f, nullptr);
  std::exit(0);
}

TEST_F(NavMeshLongWayTest, BareSimulationAbortsOnAWayOf256Polygons) {
  // The legs an agent is handed stay well under this limit; should a new library raise or drop it,
  // this says so. Targets along the 49th lane of a 60-lane maze give ways of 255 and 256 polygons.
  Bake(60);
  const Vector3 fits = InLane(48, 19);
  const Vector3 fills = InLane(49, 15);
  ASSERT_EQ(PlannedPolys(kStart, fits), 255);
  ASSERT_EQ(PlannedPolys(kStart, fills), 256);
  EXPECT_EXIT(BareCrowdWalk(*world.native(), kStart, fits), testing::ExitedWithCode(0), "");
  EXPECT_DEATH(BareCrowdWalk(*world.native(), kStart, fills), "npath < m_maxPath");
}

TEST_F(NavMeshLongWayTest, AgentWalksAWayOfHundredsOfPolygonsToItsEnd) {
  struct Case {
    const char* what;
    int lanes;
    bool partialFirst;  // the first plan is longer than the service's own 512 polygons
    float drift;        // metres the target creeps along the last lane each step (asked every step)
  };
  for (const Case c : {Case{"60 lanes, still target", 60, false, 0.0f},
                       Case{"60 lanes, creeping target", 60, false, 0.005f}, Case{"110 lanes", 110, true, 0.0f}}) {
    SCOPED_TRACE(c.what);
    Bake(c.lanes);
    const int last = c.lanes - 1;
    const Vector3 first = InLane(last, 4);
    const int polys = PlannedPolys(kStart, first);
    ASSERT_GT(polys, 256);
    ASSERT_EQ(polys == lb::kMaxPathPolys, c.partialFirst) << polys << " polygons";
    // Setting off must not abort: checked in a child first, so a fault fails only this test.
    EXPECT_EXIT(
        {
          NavMeshAgent* probe = Agent(kStart);
          probe->SetDestination(first);
          navtest::StepPhysics(*engine, 200);
          std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    if (HasFailure()) return;

    NavMeshAgent* agent = Agent(kStart);
    agent->speed = 7.0f;
    agent->acceleration = 20.0f;
    Vector3 target = first;
    ASSERT_TRUE(agent->SetDestination(target));
    navtest::StepPhysics(*engine, 40);  // planned
    ASSERT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), c.partialFirst ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
    // The way runs the length of every lane: the remaining distance is that much, give or take
    // the turns. While the plan stops short it is a lower bound, yet still far more than the
    // straight line to the target (under a tenth of the way).
    const float way = static_cast<float>(c.lanes) * (kLaneLength - 1.5f);
    EXPECT_GT(agent->remainingDistance(), (c.partialFirst ? 0.5f : 0.9f) * way);
    EXPECT_LT(agent->remainingDistance(), 1.15f * way);

    bool arrived = false;
    float wrongDestination = 0.0f;
    int refused = 0;
    int step = 0;
    const int maxSteps = static_cast<int>(3.0f * way / agent->speed / 0.02f);
    // The walk plans its later legs as it goes; none of that may allocate.
    dtAllocSetCustom(CountedDetourAlloc, DetourFree);
    testing_support::AllocationCounter::Start();
    for (; step < maxSteps && !arrived; ++step) {
      if (c.drift > 0.0f) {
        target.z = std::min(target.z + c.drift, kLaneLength - 4);
        refused += agent->SetDestination(target) ? 0 : 1;
      }
      navtest::StepPhysics(*engine, 1);
      wrongDestination = std::max(wrongDestination, Flat(agent->destination(), target));
      arrived = Flat(agent->transform().position(), target) < 0.3f && agent->remainingDistance() < 0.3f;
    }
    const long allocations = testing_support::AllocationCounter::Stop();
    dtAllocSetCustom(nullptr, nullptr);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(arrived) << "at " << agent->transform().position().x << ", " << agent->transform().position().z
                         << " after " << step << " steps, " << agent->remainingDistance() << " m left";
    EXPECT_LT(wrongDestination, 0.01f);  // destination() was the point asked for throughout
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    engine->DestroyImmediate(&agent->gameObject());
  }
}

}  // namespace
