// Once warm, agent steps, idle carving checks and path queries allocate nothing, neither through
// operator new nor through Detour's allocator.
#include <DetourAlloc.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavFixtures.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

// Counts heap use in a running navigation scene by putting two sources on one counter: operator
// new, and Detour's allocations, which this hook notes before serving them from malloc. The test
// bakes a floor with a wall, adds a carving obstacle and four walkers, and steps until the
// first-time work is done. Only then does it count further steps together with direct path, sample
// and ray queries.
void* CountedDetourAlloc(size_t size, dtAllocHint) {
  testing_support::AllocationCounter::Note();
  return std::malloc(size);
}
void DetourFree(void* p) { std::free(p); }
}  // namespace

namespace {

TEST(NavigationAllocation, WarmAgentStepsAndQueriesAllocateNothing) {
  // Installed before the engine exists, so every block Detour takes for this world passes through
  // the malloc-based hook.
  dtAllocSetCustom(CountedDetourAlloc, DetourFree);
  auto engine = testing_support::MakeEngine();
  auto& world = engine->Get<lb::NavigationWorld>();
  const navtest::Soup soup = navtest::FloorWithWall();
  ASSERT_TRUE(world.Bake(soup.vertices, soup.indices));
  lb::GameObject* door = engine->CreateGameObject("door");
  door->transform().SetPosition({15, 1, 8});
  auto* obstacle = door->AddComponent<lb::NavMeshObstacle>();
  obstacle->size = {1, 2, 1};
  obstacle->carving = true;
  std::vector<lb::NavMeshAgent*> agents;
  for (int i = 0; i < 4; ++i) {
    lb::GameObject* o = engine->CreateGameObject("walker");
    o->transform().SetPosition({2.0f + static_cast<float>(i), 0, 2});
    agents.push_back(o->AddComponent<lb::NavMeshAgent>());
    agents.back()->SetDestination({18, 0, 2});
  }
  // No query warms these during the 60 steps, so even the first CalculatePath into this path falls
  // in the counted stretch.
  lb::NavMeshPath path;
  lb::NavMeshHit hit;
  navtest::StepPhysics(*engine, 60);  // paths planned, the door carved and its tiles rebuilt

  testing_support::AllocationCounter::Start();
  // Calls operator new directly because a compiler may drop a new-expression paired with its
  // delete, which would make the count 0.
  void* probe = ::operator new(8);
  ::operator delete(probe);
  const long afterProbe = testing_support::AllocationCounter::Stop();
  testing_support::AllocationCounter::Start();
  navtest::StepPhysics(*engine, 100);
  for (int i = 0; i < 50; ++i) {
    world.CalculatePath({5, 0, 2}, {15, 0, 2}, lb::kNavMeshAllAreas, path);
    world.SamplePosition({5, 0.5f, 5}, hit, 1.0f);
    world.Raycast({5, 0, 4}, {15, 0, 4}, hit);
  }
  const long counted = testing_support::AllocationCounter::Stop();
  // The engine is destroyed after this, so Detour's default functions release blocks the hook
  // handed out. That works because the defaults use malloc and free too.
  dtAllocSetCustom(nullptr, nullptr);
  ASSERT_EQ(afterProbe, 1);  // the counter works
  EXPECT_EQ(counted, 0);
  // Start and target both lie at z = 2, so z above 3 can only come from walking round the wall.
  EXPECT_GT(agents[0]->transform().position().z, 3.0f);  // they were really walking
  EXPECT_EQ(path.status, lb::NavMeshPathStatus::PathComplete);
}

}  // namespace
