// A gunshot is loud: she hears it as far as she hears the player run, and goes to where it was.
#include <gtest/gtest.h>

#include "StalkerSchoolScene.h"
#include "interfaces/VelmoraMessages.h"

namespace {

using stalker_test::School;

TEST(VelmoraHearsShot, AShotInHearingSendsHerToItsSpotAndAFarOneDoesNot) {
  struct Case {
    lb::Vector3 shot;
    bool heard;
    bool straightWalk;  // down her own hall: she is nearer a few seconds later
  };
  // She waits in hall C at (50, 0, 26); the player stands far off in hall A's west end.
  const Case cases[] = {
      {{24.0f, 1.6f, 26.0f}, true, true},   // 26 m down the same hall
      {{20.0f, 1.6f, 14.0f}, true, false},  // 32 m, through the walls
      {{2.0f, 1.6f, 18.0f}, false, false},  // 48 m: beyond her hearing
  };
  for (const Case& c : cases) {
    School s;
    ASSERT_TRUE(s.ready());
    s.HuntFrom({50.0f, 0.0f, 26.0f}, 90.0f);
    s.PlacePlayer({2.0f, 0.0f, 20.0f}, 0.0f);
    s.Step(0.2f);
    s.she->gameObject().SendMessage(stalker_msg::HearShot, c.shot);
    s.Step(0.1f);
    EXPECT_EQ(s.Entered(AIState::Investigating, "heard a shot"), c.heard) << c.shot.x << " " << s.History();
    if (!c.heard) continue;
    const lb::Vector3 goal = s.she->playerAgent->destination();
    EXPECT_LT(lb::Vector3::Distance({goal.x, 0.0f, goal.z}, {c.shot.x, 0.0f, c.shot.z}), 1.0f);
    if (!c.straightWalk) continue;
    const float before = lb::Vector3::Distance(s.she->transform().position(), c.shot);
    s.Step(3.0f);
    EXPECT_LT(lb::Vector3::Distance(s.she->transform().position(), c.shot), before - 2.0f) << s.History();
  }
}

}  // namespace
