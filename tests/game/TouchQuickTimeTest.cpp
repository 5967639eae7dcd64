// The stab escape by touch: the manager's quick-time event shows one big button at a time, the
// touch controls follow it, and tapping the shown side with a finger counts.
#include <gtest/gtest.h>

#include "GameFlowFixture.h"
#include "game/Drevn_GameManager.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"
#include "touch/TouchControls.h"
#include "uikit/TouchFeed.h"

namespace {

TEST(TouchQuickTime, TheStabEscapeShowsOneSideAtATimeAndFingerTapsCount) {
  auto level = gameflow_fixture::MakeLevel();
  lb::Engine& engine = *level.engine;
  auto* controls = engine.FindObjectOfType<TouchControls>(true);
  ASSERT_NE(controls, nullptr);
  testing_support::StepFrames(engine, 2);
  EXPECT_FALSE(controls->shown(TouchButtonId::QuickLeft));
  EXPECT_FALSE(controls->shown(TouchButtonId::QuickRight));

  level.player->attacked = true;
  level.manager->StartQuickTimeEvents();
  testing_support::StepSeconds(engine, 1.6f);  // the event waits up to 1.5 s before asking
  EXPECT_TRUE(controls->shown(TouchButtonId::QuickLeft));
  EXPECT_FALSE(controls->shown(TouchButtonId::QuickRight));
  EXPECT_FALSE(controls->shown(TouchButtonId::Crouch)) << "the game buttons go down with the event";
  EXPECT_GT(controls->ButtonRect(TouchButtonId::QuickLeft).width, controls->ButtonRect(TouchButtonId::Use).width)
      << "big";

  int finger = 0;
  for (int tap = 0; tap < 4; ++tap) {
    const TouchButtonId side = tap % 2 == 0 ? TouchButtonId::QuickLeft : TouchButtonId::QuickRight;
    ASSERT_TRUE(controls->shown(side)) << "tap " << tap;
    const lb::Vector2 at = controls->ButtonRect(side).center();
    touchfeed::FeedFinger(engine, finger, lb::TouchPhase::Began, at);
    testing_support::StepFrames(engine, 2);
    touchfeed::FeedFinger(engine, finger++, lb::TouchPhase::Ended, at);
    testing_support::StepFrames(engine, 4);  // the manager switches sides a frame after it counts
  }
  EXPECT_EQ(level.manager->numberOfTimeQuickClicked, 4);
}

}  // namespace
