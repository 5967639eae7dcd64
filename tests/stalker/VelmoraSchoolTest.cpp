// The stalker in the real school: her search when she cannot sense the player, her sight at the
// distances that decide her reaction, a wall that hides the player, running heard out of sight,
// door alerts near and far. The school is built in-process with its game manager and player; she
// is switched on as the tutorial's dismissal does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "StalkerSchoolScene.h"
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/DynamicObjectInterface.h"
#include "building/Waypoint.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "interfaces/VelmoraMessages.h"
#include "interfaces/WorldMessages.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraCommands.h"
#include "stalker/VelmoraController.h"
#include "support/TestEngine.h"
#include "world/DynamicObject.h"

namespace {

using lb::Vector3;

using stalker_test::kFrame;

struct School : stalker_test::School {
  // Her hunt as after her counting to ten.
  void SwitchHerOn() {
    she->hasCountedDown = true;
    stalker_test::School::SwitchHerOn();
  }
  // The first state she took after `from`, or Idle when she never left it.
  AIState FirstStateAfter(AIState from) const {
    for (int i = 0; i < she->historyCount(); ++i) {
      if (she->historyAt(i).from == from) return she->historyAt(i).to;
    }
    return AIState::Idle;
  }
};

TEST(VelmoraSchool, WithoutSensingThePlayerSheSearchesWaypointAfterWaypointWithoutStalling) {
  School s;
  ASSERT_TRUE(s.ready());
  s.she->notarget = true;
  s.SwitchHerOn();
  std::set<const lb::GameObject*> reached;
  Vector3 anchor = s.she->transform().position();
  double anchorTime = 0.0, worstStall = 0.0;
  const double start = s.engine->time().time;
  while (s.engine->time().time - start < 90.0) {
    testing_support::StepFrames(*s.engine, 1, kFrame);
    if (s.she->lastWaypoint) reached.insert(s.she->lastWaypoint.get());
    const Vector3 here = s.she->transform().position();
    const double now = s.engine->time().time;
    // A stall: she is away from her destination (not waiting at it) and has not moved 0.3 m.
    const bool underway = s.she->HasDestination() && Vector3::Distance(s.she->playerAgent->destination(), here) > 1.0f;
    if (!underway || Vector3::Distance(here, anchor) >= 0.3f) {
      anchor = here;
      anchorTime = now;
    }
    worstStall = std::max(worstStall, now - anchorTime);
  }
  EXPECT_EQ(s.she->state(), AIState::Searching);
  EXPECT_GE(reached.size(), 5u) << "arrivals " << s.she->waypointArrivals;
  std::printf("search: %zu waypoints, %d arrivals, %d give-ups, worst stall %.2f s, %.1f s of game time\n",
              reached.size(), s.she->waypointArrivals, s.she->stuckGiveUps, worstStall, s.engine->time().time - start);
  EXPECT_LE(worstStall, 5.0) << "give-ups " << s.she->stuckGiveUps;
}

// Hall D runs along x from 4 to 54 at z 0..4: she stands at x 8 facing +x, the player further
// along the hall facing her.
TEST(VelmoraSchool, SightInTheHallDecidesHerReactionByDistance) {
  struct Case {
    float metres;
    AIState expected;
  };
  for (const Case c :
       {Case{10.0f, AIState::FoundYou}, Case{16.0f, AIState::FindingSpot}, Case{18.0f, AIState::Investigating}}) {
    School s;
    ASSERT_TRUE(s.ready());
    s.SwitchHerOn();
    s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {8.0f + c.metres, 0.0f, 2.0f}, -90.0f);
    s.Step(1.0f);
    EXPECT_EQ(s.FirstStateAfter(AIState::Searching), c.expected)
        << c.metres << " m, now " << AIStateName(s.she->state());
  }
}

TEST(VelmoraSchool, APlayerBehindAWallIsNotSeen) {
  School s;
  ASSERT_TRUE(s.ready());
  s.SwitchHerOn();
  // In class room D2 (x 14..24, z 4..12), behind the hall's north wall, about 11 m from her.
  s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {18.0f, 0.0f, 8.0f}, -90.0f);
  s.Step(1.0f);
  EXPECT_FALSE(s.she->SeesPlayer());
  EXPECT_EQ(s.she->state(), AIState::Searching);
  EXPECT_EQ(s.FirstStateAfter(AIState::Searching), AIState::Idle);
}

TEST(VelmoraSchool, RunningTwentyMetresBehindHerDrawsHer) {
  School s;
  ASSERT_TRUE(s.ready());
  s.SwitchHerOn();
  const Vector3 playerFeet{10.0f, 0.0f, 2.0f};
  s.Place({30.0f, 0.0f, 2.0f}, 90.0f, playerFeet, 90.0f);
  s.player->canRun = false;  // hold the sprint flag as set, whatever the input says
  s.player->run = true;
  s.Step(0.1f);
  EXPECT_FALSE(s.she->SeesPlayer()) << "the player must start out of her sight";
  // Drawn: within two seconds she investigates or heads for him (she may then see him and go on
  // to another state, which is why every step is watched).
  bool drawn = false;
  float nearest = 1e9f;
  for (int step = 0; step < 19 && !drawn; ++step) {
    s.Step(0.1f);
    const float toPlayer = Vector3::Distance(s.she->playerAgent->destination(), playerFeet);
    nearest = std::min(nearest, toPlayer);
    drawn = s.she->state() == AIState::Investigating || toPlayer < 2.0f;
  }
  EXPECT_TRUE(drawn) << AIStateName(s.she->state()) << ", destination at best " << nearest << " m off";
}

// The player works a real door (the world's use message, as his hand sends it) while she searches
// with her back to him: within 30 m of him she hears it and goes to where he is; farther away she
// searches on.
TEST(VelmoraSchool, ADoorWorkedWithinThirtyMetresOfHerAlertsHerAndOneFartherDoesNot) {
  struct Case {
    float nearest, farthest;  // her distance to the player, metres
    bool alerted;
  };
  for (const Case c : {Case{20.0f, 28.0f, true}, Case{32.0f, 45.0f, false}}) {
    School s;
    ASSERT_TRUE(s.ready());
    // An unlocked room door and the spot in front of it.
    AIInteractibleObject* door = nullptr;
    for (const auto& room : AIRoomManager::instance->rooms) {
      if (!room || room->door.empty()) continue;
      AIInteractibleObject* d = room->door[0].get();
      const DynamicObject* worked =
          d && d->dynamicObj ? d->dynamicObj->gameObject().GetComponent<DynamicObject>() : nullptr;
      if (worked && !worked->isLocked && !d->pointsOfInteraction.empty() && d->pointsOfInteraction[0]) {
        door = d;
        break;
      }
    }
    ASSERT_NE(door, nullptr) << "the school has an unlocked room door";
    const Vector3 playerFeet = door->pointsOfInteraction[0]->transform().position();
    // A search waypoint at the case's distance.
    const Waypoint* from = nullptr;
    for (const Waypoint* w : s.engine->FindObjectsOfType<Waypoint>()) {
      const float d = Vector3::Distance(w->transform().position(), playerFeet);
      if (d > c.nearest && d < c.farthest) {
        from = w;
        break;
      }
    }
    ASSERT_NE(from, nullptr) << "a waypoint " << c.nearest << " to " << c.farthest << " m from the door";
    const Vector3 herFeet = from->transform().position();
    const Vector3 away = herFeet - playerFeet;
    const float yawAway = std::atan2(away.x, away.z) * 57.2957795f;
    s.SwitchHerOn();
    s.Place(herFeet, yawAway, playerFeet, 0.0f);
    s.Step(0.1f);
    ASSERT_EQ(s.she->state(), AIState::Searching) << "her back to him, she has not seen him";
    door->dynamicObj->gameObject().SendMessage(world_msg::UseObject, false);
    s.Step(0.05f);
    if (c.alerted) {
      EXPECT_TRUE(s.Entered(AIState::Investigating, "heard a door")) << s.History();
      EXPECT_LT(Vector3::Distance(s.she->lastPlayerPos, s.player->transform().position()), 0.5f);
    } else {
      EXPECT_FALSE(s.Entered(AIState::Investigating)) << s.History();
    }
  }
}

TEST(VelmoraSchool, TheConsoleBlindsHerAndSteersHer) {
  School s;
  ASSERT_TRUE(s.ready());
  lb::Console& console = s.engine->Get<lb::Console>();
  s.SwitchHerOn();
  s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {18.0f, 0.0f, 2.0f}, -90.0f);
  EXPECT_TRUE(console.Execute("notarget 1"));
  s.Step(0.5f);
  EXPECT_EQ(s.she->state(), AIState::Searching) << "blind: the player 10 m in front goes unseen";
  EXPECT_TRUE(console.Execute("notarget 0"));
  s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {18.0f, 0.0f, 2.0f}, -90.0f);  // she may have walked off meanwhile
  s.Step(0.5f);
  EXPECT_EQ(s.FirstStateAfter(AIState::Searching), AIState::FoundYou);

  // Steering: a state by name, on/off, and bad arguments that change nothing.
  EXPECT_TRUE(console.Execute("stalker state Searching"));
  EXPECT_EQ(s.she->state(), AIState::Searching);
  lb::LogCapture log;
  EXPECT_FALSE(console.Execute("stalker state Dancing"));
  EXPECT_FALSE(console.Execute("stalker setpos 1 two 3"));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
  EXPECT_EQ(s.she->state(), AIState::Searching);
  EXPECT_TRUE(console.Execute("stalker off"));
  EXPECT_FALSE(s.she->isActive);
  EXPECT_TRUE(console.Execute("stalker on"));
  EXPECT_TRUE(s.she->isActive);
}

}  // namespace
