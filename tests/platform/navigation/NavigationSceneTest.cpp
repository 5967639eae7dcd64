// The navmesh of a built scene comes from the physics world's static colliders, baked before the
// first start-up step; a scene without physics has none and says nothing about it.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavFixtures.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

namespace {

using lb::Vector3;

// Builds small scenes from box colliders and checks the navmesh that follows from them, reading it
// only after one physics step. Scenes are made either between BeginSceneBuild and EndSceneBuild or
// by builders registered with the scene manager and loaded by name. Block supplies the floor and
// walls, which count as static as long as no Rigidbody is added to them. What an agent sees at
// start-up is noted by a probe component beside it, and the other results come from path and
// sample queries on the world.
lb::BoxCollider* Block(lb::Engine& engine, const char* name, const Vector3& center, const Vector3& size) {
  lb::GameObject* o = engine.CreateGameObject(name);
  o->transform().SetPosition(center);
  auto* box = o->AddComponent<lb::BoxCollider>();
  box->SetSize(size);
  return box;
}

// Records where its agent is when its start-up step runs.
class StartProbe : public lb::Component {
  LB_COMPONENT(StartProbe)
 public:
  // Both flags stay false when there is no agent on the object. The destination is requested right
  // here, so it is accepted only if the mesh is baked and the agent already placed on it.
  void Start() override {
    auto* agent = gameObject().GetComponent<lb::NavMeshAgent>();
    onMeshAtStart = agent && agent->isOnNavMesh();
    destinationAccepted = agent && agent->SetDestination({15, 0, 2});
  }
  bool onMeshAtStart = false;
  bool destinationAccepted = false;
};

TEST(NavigationSceneTest, StaticCollidersAreBakedBeforeStartUp) {
  auto engine = testing_support::MakeEngine();
  engine->BeginSceneBuild();
  // The floor spans x 0 to 20 and z 0 to 10 with its top at y = 0 (-0.1 plus half of 0.2). The
  // wall covers z 0 to 8 at x = 10, which leaves a 2 m gap at the far end.
  Block(*engine, "floor", {10, -0.1f, 5}, {20, 0.2f, 10});
  Block(*engine, "wall", {10, 1.25f, 4}, {0.2f, 2.5f, 8});
  // A loose crate on a dynamic body is not part of the navmesh.
  lb::BoxCollider* crate = Block(*engine, "crate", {15, 0.5f, 8.5f}, {1, 1, 1});
  // The Rigidbody is what keeps the crate out of the bake; with the collider alone it would be
  // static like the wall.
  crate->gameObject().AddComponent<lb::Rigidbody>();
  lb::GameObject* walker = engine->CreateGameObject("walker");
  walker->transform().SetPosition({5, 0, 2});
  walker->AddComponent<lb::NavMeshAgent>();
  auto* probe = walker->AddComponent<StartProbe>();
  engine->EndSceneBuild();

  auto& world = engine->Get<lb::NavigationWorld>();
  navtest::StepPhysics(*engine, 1);
  ASSERT_TRUE(world.hasNavMesh());
  EXPECT_TRUE(probe->onMeshAtStart);
  EXPECT_TRUE(probe->destinationAccepted);

  lb::NavMeshPath path;
  ASSERT_TRUE(world.CalculatePath({5, 0, 2}, {15, 0, 2}, lb::kNavMeshAllAreas, path));
  EXPECT_EQ(path.status, lb::NavMeshPathStatus::PathComplete);
  // The straight line is 10 m. Round the wall end at z = 8 each leg is at least sqrt(5^2 + 6^2) =
  // 7.81 m, so about 15.6 m in all.
  EXPECT_GT(path.Length(), 15.5f);  // round the wall, not through it
  lb::NavMeshHit hit;
  // The crate covers z 8 to 9, so had it been baked, no walkable floor would lie within 0.1 m of
  // its centre.
  EXPECT_TRUE(world.SamplePosition({15, 0, 8.5f}, hit, 0.1f));  // under the crate: still walkable
}

TEST(NavigationSceneTest, SceneWithoutPhysicsHasNoNavMeshAndNoError) {
  auto engine = testing_support::MakeEngine();
  // Capturing starts before the build, so messages from the build and from the first step are both
  // counted.
  lb::LogCapture log;
  engine->BeginSceneBuild();
  engine->CreateGameObject("menu");
  engine->EndSceneBuild();
  navtest::StepPhysics(*engine, 1);
  EXPECT_FALSE(engine->Get<lb::NavigationWorld>().hasNavMesh());
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(lb::LogLevel::Warning), 0);
}

TEST(NavigationSceneTest, SceneChangesRebakeAndCarriedAgentsStepOntoTheNewMesh) {
  auto engine = testing_support::MakeEngine();
  // The scene builders hold this lambda by reference, so the scenes may be loaded only while it is
  // in scope.
  auto floor = [](lb::Engine& e) { Block(e, "floor", {10, -0.1f, 5}, {20, 0.2f, 10}); };
  engine->scenes().Register({"wall", nullptr, [&](lb::Engine& e, const auto&) {
                               floor(e);
                               Block(e, "wall", {10, 1.25f, 4}, {0.2f, 2.5f, 8});
                             }});
  engine->scenes().Register({"open", nullptr, [&](lb::Engine& e, const auto&) { floor(e); }});
  engine->scenes().Register({"menu", nullptr, [](lb::Engine& e, const auto&) { e.CreateGameObject("title"); }});
  lb::GameObject* walker = engine->CreateGameObject("walker");
  walker->transform().SetPosition({5, 0, 2});
  auto* agent = walker->AddComponent<lb::NavMeshAgent>();
  // The same agent is checked after all three loads, so its object has to outlive the scene
  // changes.
  engine->DontDestroyOnLoad(walker);
  auto& world = engine->Get<lb::NavigationWorld>();
  lb::NavMeshPath path;

  ASSERT_TRUE(engine->scenes().LoadSceneNow("wall"));
  navtest::StepPhysics(*engine, 1);
  ASSERT_TRUE(world.CalculatePath({5, 0, 2}, {15, 0, 2}, lb::kNavMeshAllAreas, path));
  EXPECT_GT(path.Length(), 15.5f);
  EXPECT_TRUE(agent->isOnNavMesh());

  ASSERT_TRUE(engine->scenes().LoadSceneNow("open"));
  navtest::StepPhysics(*engine, 1);
  ASSERT_TRUE(world.CalculatePath({5, 0, 2}, {15, 0, 2}, lb::kNavMeshAllAreas, path));
  // The same query now gives the straight 10 m, which shows that the walled mesh was replaced and
  // not added to.
  EXPECT_NEAR(path.Length(), 10.0f, 0.2f);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({15, 0, 2}));
  navtest::StepPhysics(*engine, 250);
  EXPECT_LT(Vector3::Distance(walker->transform().position(), {15, 0, 2}), 0.2f);

  ASSERT_TRUE(engine->scenes().LoadSceneNow("menu"));
  navtest::StepPhysics(*engine, 1);
  // With no colliders in the menu scene the old mesh must go too, and the carried agent then
  // refuses destinations.
  EXPECT_FALSE(world.hasNavMesh());
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 2}));
}

}  // namespace
