#include <gtest/gtest.h>

#include "GameFlowFixture.h"
#include "bindings/BindingNames.h"
#include "building/SceneNames.h"
#include "game/Drevn_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

using gameflow_fixture::Frames;
using gameflow_fixture::MakeLevel;
using gameflow_fixture::Tap;

namespace {

lb::GameObject* TutorialScreen(lb::Engine& engine) { return engine.Find(scene_object::Tutorial); }

TEST(TutorialScreen, BlocksHalfASecondInAndSpaceReleaseDismissesIt) {
  auto level = MakeLevel(false);
  lb::Engine& engine = *level.engine;
  Drevn_GameManager& gm = *level.manager;
  ASSERT_NE(TutorialScreen(engine), nullptr);
  testing_support::StepFrames(engine, Frames(0.6f));
  EXPECT_FALSE(level.player->controllable);
  EXPECT_FALSE(gm.uiInteractive);
  Tap(engine, input_button::Pause);  // the pause button is ignored while the tutorial blocks
  EXPECT_FALSE(gm.isPaused);

  // The touch buttons are the manager's game buttons: hidden from its creation on. The move stick
  // is not one of them and shows under the tutorial.
  EXPECT_FALSE(gm.Controller->activeSelf());
  ASSERT_NE(engine.Find("MoveStick"), nullptr);
  EXPECT_TRUE(engine.Find("MoveStick")->activeInHierarchy());
  engine.Get<lb::Input>().TapKey(lb::KeyCode::Space);
  testing_support::StepFrames(engine, 2);
  EXPECT_EQ(TutorialScreen(engine), nullptr);  // hidden
  EXPECT_TRUE(level.player->controllable);
  EXPECT_TRUE(gm.uiInteractive);
  EXPECT_FALSE(gm.Controller->activeSelf());  // only the button shows the controls again
  Tap(engine, input_button::Pause);
  EXPECT_TRUE(gm.isPaused);
}

TEST(TutorialScreen, DismissedEarlyItNeverBlocks) {
  auto level = MakeLevel(false);
  lb::Engine& engine = *level.engine;
  lb::GameObject* screen = TutorialScreen(engine);
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(level.manager->Controller->activeSelf());
  lb::Button* button = engine.Find("ContinueButton")->GetComponent<lb::Button>();
  ASSERT_NE(button, nullptr);
  button->Press();
  testing_support::StepFrames(engine, Frames(1.0f));
  EXPECT_TRUE(level.player->controllable);
  EXPECT_TRUE(level.manager->uiInteractive);
  EXPECT_TRUE(level.manager->Controller->activeSelf());
}

}  // namespace
