// The building model's own behaviours on small fixtures: key IDs, nearest standing spots, room
// forgetting, lockers by position, shuffling, waypoint access, stalk point set-up, waypoint group
// upkeep, the room manager, the patrol point sweep and the stalker's start spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/PatrolPoint.h"
#include "building/RandomSpawner.h"
#include "building/SceneNames.h"
#include "building/StalkPoint.h"
#include "building/Waypoint.h"
#include "building/WaypointGroup.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestEngine.h"

namespace {

using lb::Vector3;

// The parent is given at creation and the position set afterwards, so a child is placed only once
// it already hangs under its parent.
lb::GameObject* At(lb::Engine& e, const char* name, const Vector3& p, lb::Transform* parent = nullptr) {
  lb::GameObject* go = e.CreateGameObject(name, parent);
  go->transform().SetPosition(p);
  return go;
}

TEST(AIRoomTest, KeyIdFollowsTheExactRoomName) {
  // Exact names give 0 to 10 in table order. Anything else gives 0 as well: a wrong case ("a1"), a
  // trailing space ("D2 "), an unlisted room or an empty name. An ID of 0 therefore does not prove
  // that the room is A1.
  const std::pair<const char*, int> cases[] = {{"A1", 0},    {"A2", 1},      {"A3", 2}, {"B1", 3}, {"B2", 4},
                                               {"C1", 5},    {"C2", 6},      {"C3", 7}, {"D1", 8}, {"D2", 9},
                                               {"Exit", 10}, {"Storage", 0}, {"a1", 0}, {"", 0},   {"D2 ", 0}};
  auto engine = testing_support::MakeEngine();
  auto* room = engine->CreateGameObject("room")->AddComponent<AIRoom>();
  for (const auto& [name, id] : cases) {
    // One room is renamed for every case, so the ID has to follow the name held at the time of the
    // call, not one remembered from an earlier call.
    room->roomName = name;
    EXPECT_EQ(room->GetKeyID(), id) << '"' << name << '"';
  }
}

TEST(AIInteractibleObjectTest, NearestDoorPointTakesStrictlyNearerSpotsOnly) {
  auto engine = testing_support::MakeEngine();
  auto* door = engine->CreateGameObject("A1 door")->AddComponent<AIInteractibleObject>();
  // 7 is an index none of the lists below can produce, so any unwanted write to the field shows
  // up.
  door->lastPointInteracted = 7;

  // No spots: zero vector, index kept.
  EXPECT_EQ(door->GetNearestDoorPoint({3, 0, 3}), Vector3::zero());
  EXPECT_EQ(door->lastPointInteracted, 7);

  // Spots farther than 1000 m do not count either.
  door->pointsOfInteraction.emplace_back(At(*engine, "far", {2000, 0, 0}));
  EXPECT_EQ(door->GetNearestDoorPoint({0, 0, 0}), Vector3::zero());
  // The zero vector could also be a real spot at the origin; the untouched index is what tells a
  // caller that nothing was chosen.
  EXPECT_EQ(door->lastPointInteracted, 7);

  door->pointsOfInteraction.clear();
  door->pointsOfInteraction.emplace_back(At(*engine, "side0", {-1, 0, 0}));
  door->pointsOfInteraction.emplace_back(At(*engine, "side1", {1, 0, 0}));
  // Squared distances from (0.9, 0, 2): side0 is 1.9² + 2² = 7.61 and side1 is 0.1² + 2² = 4.01,
  // so side1 wins and its list index, 1, is stored.
  EXPECT_EQ(door->GetNearestDoorPoint({0.9f, 0, 2}), Vector3(1, 0, 0));
  EXPECT_EQ(door->lastPointInteracted, 1);
  // Equal distances keep the earlier spot.
  EXPECT_EQ(door->GetNearestDoorPoint({0, 0, 5}), Vector3(-1, 0, 0));
  // Both spots are √26 m away. The index going back from 1 to 0 also shows that each search starts
  // afresh instead of favouring the last spot used.
  EXPECT_EQ(door->lastPointInteracted, 0);
}

TEST(AIRoomTest, HidesAreForgottenOneEvery200Seconds) {
  auto engine = testing_support::MakeEngine();
  auto* room = engine->CreateGameObject("A1")->AddComponent<AIRoom>();
  auto* idle = engine->CreateGameObject("A2")->AddComponent<AIRoom>();
  room->HiddenHere();
  room->HiddenHere();
  room->HiddenHere();
  EXPECT_EQ(room->numberOfTimeHiddenHere, 3);
  // Three hides raise the count to 3 but do not stack the time: one countdown of 200 s serves them
  // all, not 600 s.
  EXPECT_FLOAT_EQ(room->timeBeforeRoomIsForgotton, 200.0f);
  idle->timeBeforeRoomIsForgotton = 50.0f;  // count 0: the countdown must not run

  // The first hide is dropped at about 200 s and the second is due at about 400 s, so 399 s leaves
  // 2. The next 2 s cross that mark. Checking a second to either side leaves room for rounding in
  // the summed 0.2 s steps.
  testing_support::StepSeconds(*engine, 399.0f, 0.2f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 2);
  testing_support::StepSeconds(*engine, 2.0f, 0.2f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 1);
  testing_support::StepSeconds(*engine, 200.0f, 0.2f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 0);
  // Longer than a full countdown with nothing left to forget: the count must stop at 0 and not go
  // negative.
  testing_support::StepSeconds(*engine, 300.0f, 0.2f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 0);
  // About 900 s have been stepped by now, far more than the 50 s set, so a countdown running at
  // count 0 would have changed this value.
  EXPECT_FLOAT_EQ(idle->timeBeforeRoomIsForgotton, 50.0f);
  EXPECT_EQ(idle->numberOfTimeHiddenHere, 0);
}

TEST(AIRoomTest, LockerAtPositionIsTheFirstWithin2MetresSkippingEmptySlots) {
  auto engine = testing_support::MakeEngine();
  auto* room = engine->CreateGameObject("B1")->AddComponent<AIRoom>();
  EXPECT_EQ(room->GetLockerAtTheGivenPosition({0, 0, 0}), nullptr);
  EXPECT_EQ(room->GetRandomUnOpenedLocker(), nullptr);

  auto* a = At(*engine, scene_object::Locker, {0, 0, 0})->AddComponent<AIInteractibleObject>();
  auto* b = At(*engine, scene_object::Locker, {1.5f, 0, 0})->AddComponent<AIInteractibleObject>();
  // The empty slot comes first on purpose: the search has to pass over it without reading it and
  // without ending there.
  room->lockers.emplace_back(nullptr);
  room->lockers.emplace_back(a);
  room->lockers.emplace_back(b);
  // Locker b is nearer here, 0.3 m against 1.2 m for a, yet a is returned. Reordering the list
  // therefore changes which locker is found.
  EXPECT_EQ(room->GetLockerAtTheGivenPosition({1.2f, 0, 0}), a);        // both in range: array order
  EXPECT_EQ(room->GetLockerAtTheGivenPosition({3.4f, 0, 0}), b);        // 1.9 m from b
  // 3.5 and 1.5 are exact in binary, so the distance is exactly 2 and the strict comparison is
  // tested without rounding.
  EXPECT_EQ(room->GetLockerAtTheGivenPosition({3.5f, 0, 0}), nullptr);  // exactly 2 m is not closer
}

TEST(AIRoomTest, ShuffleIsASeededPermutationReachingEveryOrder) {
  auto engine = testing_support::MakeEngine();
  auto* room = engine->CreateGameObject("C1")->AddComponent<AIRoom>();
  room->rng.Seed(99);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 200; ++i) {
    // Every round starts from the same order, so each result comes from a single shuffle and not
    // from shuffles piled on one another.
    std::vector<int> v{0, 1, 2};
    room->Shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    // Sorting a copy and comparing it catches an element lost or doubled by the swaps, which the
    // count of distinct orders alone would not.
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    seen.insert(v);
  }
  // Three elements have 3! = 6 orders; an even shuffle would miss a given one in 200 rounds with a
  // chance of (5/6)^200, about 1 in 10^16.
  EXPECT_EQ(seen.size(), 6u);

  std::vector<int> first{0, 1, 2, 3, 4, 5, 6, 7}, second = first;
  room->rng.Seed(5);
  room->Shuffle(first);
  // Without this second seeding the generator would carry on from where the first shuffle left it,
  // and the two orders need not match.
  room->rng.Seed(5);
  room->Shuffle(second);
  EXPECT_EQ(first, second);
  std::vector<int> single{4}, none;
  room->Shuffle(single);
  room->Shuffle(none);
  EXPECT_EQ(single, std::vector<int>{4});
}

TEST(AIRoomTest, RandomClosedLockerComesFromTheRoomsLockers) {
  // Without door objects attached every locker counts as closed; each one must be drawable.
  auto engine = testing_support::MakeEngine();
  auto* room = engine->CreateGameObject("C2")->AddComponent<AIRoom>();
  std::set<AIInteractibleObject*> lockers, drawn;
  for (int i = 0; i < 3; ++i) {
    auto* l = At(*engine, scene_object::Locker, {static_cast<float>(i), 0, 0})->AddComponent<AIInteractibleObject>();
    room->lockers.emplace_back(l);
    lockers.insert(l);
  }
  for (int i = 0; i < 100; ++i) drawn.insert(room->GetRandomUnOpenedLocker());
  // Comparing whole sets checks both directions: no locker is left undrawn, and a null or foreign
  // pointer among the draws would be an extra element.
  EXPECT_EQ(drawn, lockers);
}

TEST(WaypointTest, OnlyRoomWaypointsOfLockedRoomsAreClosed) {
  auto engine = testing_support::MakeEngine();
  auto* room = engine->CreateGameObject("D1")->AddComponent<AIRoom>();
  auto* wp = engine->CreateGameObject("wp")->AddComponent<Waypoint>();
  struct Case {
    WayPointType type;
    bool withRoom;
    bool locked;
    bool accessible;
  };
  // A waypoint is closed only when three things hold together: type Room, a room linked, and that
  // room locked. The second row has all three; the first, third and fourth rows each change one of
  // them, and the last has none.
  const Case cases[] = {{WayPointType::Normal, true, true, true},
                        {WayPointType::Room, true, true, false},
                        {WayPointType::Room, true, false, true},
                        {WayPointType::Room, false, true, true},
                        {WayPointType::Normal, false, false, true}};
  for (const Case& c : cases) {
    wp->wayPointType = c.type;
    // With no room linked the pointer is null, so IsAccessible has to test it before reading the
    // lock.
    wp->room = c.withRoom ? room : nullptr;
    room->isLockedRoom = c.locked;
    EXPECT_EQ(wp->IsAccessible(), c.accessible) << static_cast<int>(c.type) << c.withRoom << c.locked;
  }
}

TEST(StalkPointTest, SetUpDerivesStalkMidMovesToPrePositionAndLastPointNamesTheRoom) {
  auto engine = testing_support::MakeEngine();
  engine->BeginSceneBuild();
  auto* room = engine->CreateGameObject("A3")->AddComponent<AIRoom>();
  // Two empty slots stand in the list beforehand; its size of 1 at the end shows that a point
  // naming the room replaces the contents and does not append.
  room->stalkPoints.emplace_back(nullptr);
  room->stalkPoints.emplace_back(nullptr);

  auto* plain = At(*engine, "StalkLeft", {1, 0, 1})->AddComponent<StalkPoint>();
  auto* moved = At(*engine, "StalkRight", {5, 0, 5})->AddComponent<StalkPoint>();
  // Set after AddComponent but before EndSceneBuild, so the value is in place when the point sets
  // itself up.
  moved->prePosition = At(*engine, "pre", {7, 0.5f, 2});
  moved->roomStalkPoint = room;
  auto* custom = At(*engine, "StalkCustom", {0, 0, 0})->AddComponent<StalkPoint>();
  custom->customStalkMid = At(*engine, "mid", {0, 1.2f, 0.4f});
  custom->roomStalkPoint = room;  // created after `moved`: replaces it
  engine->EndSceneBuild();

  EXPECT_EQ(plain->stalkMid, Vector3(1, 2, 1));
  EXPECT_EQ(moved->transform().position(), Vector3(7, 0.5f, 2));
  // The default mid lies 2 m above the point and is taken after the move: (7, 0.5, 2) gives (7,
  // 2.5, 2), not (5, 2, 5). A custom mid is used as it stands, with no height added.
  EXPECT_EQ(moved->stalkMid, Vector3(7, 2.5f, 2));
  EXPECT_EQ(custom->stalkMid, Vector3(0, 1.2f, 0.4f));
  ASSERT_EQ(room->stalkPoints.size(), 1u);
  EXPECT_EQ(room->stalkPoints[0].get(), custom);
}

TEST(WaypointGroupTest, ListFollowsTheChildren) {
  auto engine = testing_support::MakeEngine();
  auto* groupObject = engine->CreateGameObject("Waypoints");
  auto* group = groupObject->AddComponent<WaypointGroup>();
  EXPECT_TRUE(group->Waypoints.empty());
  std::vector<lb::GameObject*> children;
  children.reserve(3);
  for (int i = 0; i < 3; ++i)
    children.push_back(At(*engine, "Waypoint", {static_cast<float>(i), 0, 0}, &groupObject->transform()));

  // Nothing tells the group about its new children; it picks them up while a frame runs, so the
  // list is out of date until then.
  testing_support::StepFrames(*engine, 1);
  ASSERT_EQ(group->Waypoints.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(group->Waypoints[i].get(), children[i]);

  // A removed child (gone at the end of the next frame) empties the list; the frame after that
  // refills it from the remaining children.
  engine->Destroy(children[1]);
  testing_support::StepFrames(*engine, 2);
  // Code that reads the list must cope with this frame: it is empty although two children remain.
  EXPECT_TRUE(group->Waypoints.empty());
  testing_support::StepFrames(*engine, 1);
  ASSERT_EQ(group->Waypoints.size(), 2u);
  EXPECT_EQ(group->Waypoints[0].get(), children[0]);
  EXPECT_EQ(group->Waypoints[1].get(), children[2]);
}

TEST(AIRoomManagerTest, CollectsEveryRoomAndClearsItsInstance) {
  auto engine = testing_support::MakeEngine();
  engine->BeginSceneBuild();
  auto* a = engine->CreateGameObject("A1")->AddComponent<AIRoom>();
  a->roomName = "A1";
  auto* hidden = engine->CreateGameObject("Storage");
  auto* s = hidden->AddComponent<AIRoom>();
  s->roomName = "Storage";
  // The inactive room must still be collected; a search limited to active objects would give 1
  // room and no "Storage".
  hidden->SetActive(false);
  auto* managerObject = engine->CreateGameObject("AIRoomManager");
  auto* manager = managerObject->AddComponent<AIRoomManager>();
  engine->EndSceneBuild();

  EXPECT_EQ(AIRoomManager::instance, manager);
  EXPECT_EQ(manager->rooms.size(), 2u);
  EXPECT_EQ(manager->FindRoom("Storage"), s);
  EXPECT_EQ(manager->FindRoom("A1"), a);
  EXPECT_EQ(manager->FindRoom("Z9"), nullptr);
  engine->Destroy(managerObject);
  testing_support::StepFrames(*engine, 1);
  // The static pointer outlives the engine's objects, so it has to be cleared on destruction or
  // later users would follow it to a dead manager.
  EXPECT_EQ(AIRoomManager::instance, nullptr);
}

TEST(PatrolPointTest, SweepMarksTheZombieAndIgnoresOtherTags) {
  auto engine = testing_support::MakeEngine();
  engine->Get<lb::PhysicsWorld>();
  auto* point = At(*engine, "PatrolPoint", {0, 1, 0})->AddComponent<PatrolPoint>();
  point->radius = 1.0f;
  auto* other = At(*engine, "crate", {0, 1, 1.6f});
  // The box's near face is at z = 1.4, beyond the 1 m radius around the point, so an overlap test
  // at the point itself would not touch it; finding it depends on the sweep.
  other->AddComponent<lb::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
  testing_support::StepFrames(*engine, 3);
  EXPECT_FALSE(point->zombieInTrigger);

  // Only the tag changes, not the place or the collider, so the different result below is due to
  // the tag alone.
  other->SetTag(scene_tag::Zombie);
  testing_support::StepFrames(*engine, 2);
  EXPECT_TRUE(point->zombieInTrigger);
  // It stays set for its user after the zombie leaves.
  other->transform().SetPosition({0, 1, 20});
  testing_support::StepFrames(*engine, 2);
  EXPECT_TRUE(point->zombieInTrigger);
  EXPECT_FALSE(point->InTrigger);  // cleared late in every frame
}

TEST(RandomSpawnerTest, StalkerStartsAtTheChosenSpot) {
  auto engine = testing_support::MakeEngine(77);
  engine->BeginSceneBuild();
  // This place is none of the start spots, so a stalker that was never moved fails the position
  // check.
  auto* stalker = At(*engine, scene_object::Velmora, {100, 0, 100});
  auto* spawner = engine->CreateGameObject("RandomSpawner")->AddComponent<RandomSpawner>();
  spawner->aIEnemy = stalker;
  for (int i = 0; i < 4; ++i) {
    // The spot's index can be read back from its x: with spot 2 chosen, the stalker stands at (20,
    // 0, 0) and the counting place is (20, 0, 3). Both lists are read with the same index, so they
    // must be kept in step.
    spawner->randomPositions.emplace_back(At(*engine, "start", {static_cast<float>(i) * 10, 0, 0}));
    spawner->hideAndSeekPos.emplace_back(At(*engine, "count", {static_cast<float>(i) * 10, 0, 3}));
  }
  engine->EndSceneBuild();
  ASSERT_GE(spawner->chosenSpot, 0);
  ASSERT_LT(spawner->chosenSpot, 4);
  EXPECT_EQ(stalker->transform().position(), Vector3(spawner->chosenSpot * 10.0f, 0, 0));
  ASSERT_NE(spawner->ChosenHideAndSeekPos(), nullptr);
  EXPECT_EQ(spawner->ChosenHideAndSeekPos()->transform().position(), Vector3(spawner->chosenSpot * 10.0f, 0, 3));
}

}  // namespace
