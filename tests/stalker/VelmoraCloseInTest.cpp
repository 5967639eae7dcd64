// Closing in on a player she cannot walk to in a straight line. The class rooms' lockers stand
// against the wall they share with the hall, so a player hiding in one is a couple of metres from
// a stalker in the hall behind that wall while her way to him runs round through the room's door.
// She asks for a path to him every step as she closes in; she must still walk that long way and
// reach him, not stand at the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StalkerSchoolScene.h"
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "support/TestEngine.h"

namespace {

using lb::Vector3;
using stalker_test::kFrame;

using stalker_test::School;

// The rooms and lockers where she stood for half a minute and more in the bot's games: D1 and D2
// south of the hall wall at z 12, A1 and B2 south of the one at z 24. D1's and A1's doors are
// near their first locker: she walks round and strikes. D2's and B2's are at the far end: the
// way round takes her more than 10 m from him and she gives the chase up, as she does whenever
// he gets that far away.
TEST(VelmoraCloseIn, SheWalksRoundToAPlayerInALockerBehindTheHallWall) {
  struct Case {
    const char* room;
    float behind;  // metres along z from the locker to her spot in the hall
    bool strikes;  // false: she gives up
  };
  for (const Case c :
       {Case{"D1", 2.4f, true}, Case{"A1", 2.2f, true}, Case{"D2", 2.4f, false}, Case{"B2", 2.2f, false}}) {
    SCOPED_TRACE(c.room);
    School s;
    ASSERT_TRUE(s.ready());
    AIRoom* room = AIRoomManager::instance->FindRoom(c.room);
    ASSERT_TRUE(room && !room->lockers.empty());
    AIInteractibleObject& locker = *room->lockers[0];
    ASSERT_TRUE(locker.IsDynamicObjectOpen()) << "lockers are built open";
    const Vector3 inLocker = locker.transform().parent()->position();
    s.player->transform().SetPositionAndRotation(inLocker + Vector3::up() * 1.0f, lb::Quaternion::identity());
    s.Step(0.5f);
    ASSERT_TRUE(s.player->isInLocker);

    s.she->hasCountedDown = true;
    s.she->gameObject().SendMessage(stalker_msg::SetStalkerActive, true);
    ASSERT_TRUE(s.she->playerAgent->Warp(inLocker + Vector3{0.0f, 0.0f, c.behind}));
    s.she->playerKnows = true;  // he saw her coming: no creeping up
    s.she->attackTarget = &s.player->gameObject();
    s.she->ChangeState(AIState::FoundYou, "test: heard him hide");
    s.she->PatrolToDestination(inLocker);

    // Before, she stood at the wall (1.5 m from him, unseen through it) for 30 s and more: on
    // her way with the agent not held, but not moving.
    Vector3 anchor = s.she->transform().position();
    double anchorTime = s.engine->time().time, worstStill = 0.0;
    const double until = s.engine->time().time + 12.0;
    while (s.engine->time().time < until && s.she->state() == AIState::FoundYou && s.player->GetHealth() == 100.0f) {
      testing_support::StepFrames(*s.engine, 1, kFrame);
      const Vector3 here = s.she->transform().position();
      const lb::NavMeshAgent& agent = *s.she->playerAgent;
      const bool underway =
          s.she->HasDestination() && !agent.isStopped && Vector3::Distance(agent.destination(), here) > 1.0f;
      if (!underway || Vector3::Distance(here, anchor) >= 0.3f) {
        anchor = here;
        anchorTime = s.engine->time().time;
      }
      worstStill = std::max(worstStill, s.engine->time().time - anchorTime);
    }
    EXPECT_LT(worstStill, 2.0) << s.History();
    if (c.strikes) {
      EXPECT_LT(s.player->GetHealth(), 100.0f) << s.History();
    } else {
      EXPECT_EQ(s.she->state(), AIState::FindingSpot) << s.History();
    }
  }
}

}  // namespace
