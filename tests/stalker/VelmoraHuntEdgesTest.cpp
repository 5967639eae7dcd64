// The stalker's hunt at its edges, in the real school: the crazy look when stared at from 1.5 m,
// a stalk point that stops hiding her, creeping up on a player who turns away versus being stared
// at, the look-around cadence while she waits at a waypoint, and arriving at her stalk point.
// Stalk points here are made by the test in hall D (x 4..54, z 0..4) so their geometry is known:
// the eye spot stands in the hall, the raised test point (stalkMid) is set behind the hall's north
// wall (in class room D1) to hide her, or in the hall to expose her.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "StalkerSchoolScene.h"
#include "building/StalkPoint.h"
#include "building/StalkPointGroup.h"
#include "building/Waypoint.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/animation/Animator.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"
#include "support/TestEngine.h"

namespace {

using lb::Vector3;

using stalker_test::kFrame;
const Vector3 kHidden{10.0f, 1.5f, 8.0f};   // in class room D1, behind the hall's north wall
const Vector3 kExposed{10.0f, 1.5f, 3.0f};  // in the hall, in plain view down its length

struct School : stalker_test::School {
  School() : stalker_test::School(3) {
    if (!she) return;
    she->hasCountedDown = true;  // her hunt as after the counting
    SwitchHerOn();
  }
  void Place(const Vector3& at, float yaw, const Vector3& playerAt, float playerYaw) {
    PlacePlayer(playerAt, playerYaw);
    PlaceHer(at, yaw);
  }
  // Through the console, as a player's own look and capsule follow it (a bare transform write is
  // undone by his look).
  void PlacePlayer(const Vector3& feet, float yaw) {
    char line[96];
    std::snprintf(line, sizeof line, "setpos %g %g %g %g", static_cast<double>(feet.x),
                  static_cast<double>(feet.y + 1.0f), static_cast<double>(feet.z), static_cast<double>(yaw));
    EXPECT_TRUE(engine->Get<lb::Console>().Execute(line)) << line;
    Step(0.05f);  // the move lands with the next physics step
  }
  // A stalk point at `feet` whose eye spot stands 1.5 m up and whose raised test point is `stalkMid`.
  StalkPoint* MakeStalkPoint(const Vector3& feet, const Vector3& stalkMid) {
    lb::GameObject* go = engine->CreateGameObject("Test Stalk Point Left");
    go->transform().SetPosition(feet);
    lb::GameObject* mid = engine->CreateGameObject("MidPoint", &go->transform());
    mid->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto* point = go->AddComponent<StalkPoint>();
    point->midPoint = mid;
    point->stalkMid = stalkMid;
    return point;
  }
  // She stands at `point`, stalking from it.
  void StalkFrom(StalkPoint& point) {
    she->playerAgent->Warp(point.transform().position());
    she->aI->chosenStalkPoint = &point;
    she->ChangeState(AIState::Stalking, "test");
  }
};

TEST(VelmoraHuntEdges, StaredAtFromOneAndAHalfMetresSheGivesTheCrazyLookElseOnlyFindsHim) {
  for (const bool staring : {true, false}) {
    School s;
    ASSERT_TRUE(s.ready());
    // She faces +x; the player 1.5 m in front faces her (yaw -90) or turns his back (yaw 90).
    s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {9.5f, 0.0f, 2.0f}, staring ? -90.0f : 90.0f);
    s.Step(0.1f);
    ASSERT_TRUE(s.Entered(AIState::FoundYou)) << "staring " << staring;
    const int crazyLines = s.she->voice->requested[static_cast<int>(VelmoraLine::FullCrazy)];
    if (staring) {
      EXPECT_TRUE(s.Entered(AIState::Dialogue, "crazy look"));
      EXPECT_EQ(s.she->dialogueThen(), AIState::FoundYou);
      EXPECT_TRUE(s.she->anim->GetBool("CrazyLook"));
      EXPECT_EQ(crazyLines, 1);
      EXPECT_TRUE(s.she->playerKnows);
    } else {
      EXPECT_FALSE(s.Entered(AIState::Dialogue));
      EXPECT_EQ(crazyLines, 0);
    }
  }
}

TEST(VelmoraHuntEdges, AStalkPointThatStopsHidingHerSendsHerBackToFindingASpotAtOnce) {
  School s;
  ASSERT_TRUE(s.ready());
  StalkPoint* point = s.MakeStalkPoint({10.0f, 0.0f, 2.0f}, kHidden);
  s.PlacePlayer({24.0f, 0.0f, 2.0f}, -90.0f);  // 14 m down the hall: too far to be crept up on
  s.StalkFrom(*point);
  s.Step(0.5f);
  ASSERT_TRUE(s.she->aI->CheckIfStalkPointIsStillValid(*point)) << "the hidden test point must not see him";
  EXPECT_EQ(s.she->state(), AIState::Stalking);

  point->stalkMid = kExposed;  // the raised point now sees the player: she is no longer hidden there
  s.Step(0.03f);               // one physics step
  EXPECT_TRUE(s.Entered(AIState::FindingSpot, "no longer hides her"));
  EXPECT_NE(s.she->aI->chosenStalkPoint.get(), point);
}

// With no stalk point that hides her, the search falls back on a fallback of the point nearest the
// player, checked first: one that would not hide her is not taken (she would refuse it the next
// step and flip between finding a spot and moving to it), one that hides her is.
TEST(VelmoraHuntEdges, AStalkPointFallbackIsTakenOnlyWhenItHidesHer) {
  for (const bool hides : {false, true}) {
    School s;
    ASSERT_TRUE(s.ready());
    s.she->notarget = true;
    s.PlacePlayer({24.0f, 0.0f, 2.0f}, -90.0f);
    StalkPoint* nearest = s.MakeStalkPoint({23.0f, 0.0f, 2.0f}, kExposed);  // too close to hide her
    StalkPoint* fallback = s.MakeStalkPoint({10.0f, 0.0f, 2.0f}, hides ? kHidden : kExposed);
    nearest->hideBackStalkPoint = {fallback};
    s.she->aI->stalkPoints->StalkPoints = {nearest};  // the search sees only these
    s.she->aI->chosenStalkPoint = nullptr;
    s.she->aI->SearchForStalkPoints();
    s.Step(0.2f);
    ASSERT_FALSE(s.she->aI->searchingForStalkPoints);
    EXPECT_EQ(s.she->aI->chosenStalkPoint.get(), hides ? fallback : nullptr) << "fallback hides her: " << hides;
  }
}

TEST(VelmoraHuntEdges, NearHerSpotAPlayerWhoTurnsAwayIsCreptUpOnAndOneWhoStaresIsFound) {
  struct Case {
    float playerYaw;
    AIState expected;
    const char* why;
  };
  for (const Case c :
       {Case{90.0f, AIState::ScarePlayer, "turned away"}, Case{-90.0f, AIState::FoundYou, "stared at"}}) {
    School s;
    ASSERT_TRUE(s.ready());
    StalkPoint* point = s.MakeStalkPoint({10.0f, 0.0f, 2.0f}, kHidden);
    s.PlacePlayer({16.0f, 0.0f, 2.0f}, c.playerYaw);  // 6 m from the eye spot
    s.StalkFrom(*point);
    s.Step(0.1f);  // her attack timer (2..5 s) is still running
    EXPECT_TRUE(s.Entered(c.expected, c.why)) << AIStateName(c.expected) << ", now " << AIStateName(s.she->state());
    EXPECT_EQ(s.she->aI->chosenStalkPoint.get(), c.expected == AIState::ScarePlayer ? nullptr : point);
    if (c.expected == AIState::ScarePlayer) {
      EXPECT_GT(s.she->chaseStates->scareTimer, 19.0f);
    }
  }
}

TEST(VelmoraHuntEdges, RunningToHerStalkPointSheStalksOnArrival) {
  School s;
  ASSERT_TRUE(s.ready());
  StalkPoint* point = s.MakeStalkPoint({10.0f, 0.0f, 2.0f}, kHidden);
  s.Place({5.5f, 0.0f, 2.0f}, 90.0f, {26.0f, 0.0f, 2.0f}, -90.0f);
  s.she->aI->chosenStalkPoint = point;
  s.she->ChangeState(AIState::Moving, "test");
  s.she->RunToDestination(point->transform().position());
  s.Step(4.0f);
  EXPECT_TRUE(s.Entered(AIState::Stalking, "reached the stalk point")) << AIStateName(s.she->state());
  EXPECT_LT(Vector3::Distance(s.she->transform().position(), point->transform().position()), 1.0f);
}

// While she waits at a waypoint a glance fires at most once every 2.5 s and only while at least
// 2 s of the wait remain. A glance shows as delayBetweenLooking starting again from zero.
TEST(VelmoraHuntEdges, TheLookAroundAtAWaypointKeepsItsCadence) {
  struct Case {
    float sinceLastGlance;  // delayBetweenLooking when the 6 s wait starts
    std::vector<float> expectedRemaining;
  };
  for (const Case& c : {Case{0.0f, {3.5f}}, Case{3.0f, {6.0f, 3.5f}}}) {
    School s;
    ASSERT_TRUE(s.ready());
    s.she->notarget = true;
    s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {30.0f, 0.0f, 26.0f}, 0.0f);
    s.she->prevWaypoint = nullptr;
    s.she->nextWaypointMoveTimer = 6.0f;
    s.she->delayBetweenLooking = c.sinceLastGlance;
    std::vector<float> remaining;  // the wait left at each glance
    float delay = s.she->delayBetweenLooking;
    while (s.she->nextWaypointMoveTimer > 0.0f) {
      testing_support::StepFrames(*s.engine, 1, kFrame);
      if (s.she->delayBetweenLooking < delay) remaining.push_back(s.she->nextWaypointMoveTimer);
      delay = s.she->delayBetweenLooking;
    }
    ASSERT_EQ(remaining.size(), c.expectedRemaining.size()) << "since last glance " << c.sinceLastGlance;
    for (size_t i = 0; i < remaining.size(); ++i) {
      EXPECT_NEAR(remaining[i], c.expectedRemaining[i], 0.05f) << i;
      EXPECT_GE(remaining[i], 2.0f - 0.05f);
    }
  }
}

}  // namespace
