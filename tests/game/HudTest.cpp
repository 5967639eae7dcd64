#include <gtest/gtest.h>

#include <string>

#include "GameFlowFixture.h"
#include "bindings/BindingNames.h"
#include "game/Drevn_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"
#include "uikit/UIFader.h"

using gameflow_fixture::Frames;
using gameflow_fixture::MakeLevel;
using gameflow_fixture::Tap;

namespace {

TEST(Hud, SecondHintReplacesTheFirstAndRestartsItsTimer) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  Drevn_GameManager& gm = *level.manager;
  gm.ShowHint("The door is locked");
  testing_support::StepFrames(engine, Frames(2.0f));
  EXPECT_EQ(gm.CurrentHintText(), "The door is locked");
  gm.ShowHint("Find the key");
  // Past the first hint's 3 s and its fade-out: the second one is still up.
  testing_support::StepFrames(engine, Frames(2.5f));
  EXPECT_EQ(gm.CurrentHintText(), "Find the key");
  // 3 s hold plus the fade-out (0.9 / (2.5 x 0.02) = 18 frames) hide it.
  testing_support::StepFrames(engine, Frames(1.5f));
  EXPECT_EQ(gm.CurrentHintText(), "");
  EXPECT_FALSE(gm.HintText->gameObject().activeSelf());
}

TEST(Hud, HintsLeaveThePlayTimeCounterAndQuickTimeEventRunning) {
  // A hint stops only its own routines: a hint that stopped every routine of the manager would
  // freeze the play time and leave the player held with nothing counting his taps.
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  Drevn_GameManager& gm = *level.manager;
  PlayerController& pc = *level.player;
  const int start = gm.seconds;
  pc.attacked = true;
  gm.StartQuickTimeEvents();
  for (int i = 0; i < 4; ++i) {
    gm.ShowHint("hint " + std::to_string(i));
    testing_support::StepFrames(engine, Frames(0.5f));  // the last one is past the 0.5..1.5 s delay
  }
  EXPECT_EQ(gm.seconds - start, 2);
  ASSERT_TRUE(gm.quickTimeButtons[0]->activeSelf());
  EXPECT_TRUE(gm.quickTimePrompt->gameObject().activeSelf());

  // Taps still count, and a hint between them changes nothing.
  Tap(engine, input_button::QuickLeft);
  gm.ShowHint("one more");
  Tap(engine, input_button::QuickRight);
  EXPECT_EQ(gm.numberOfTimeQuickClicked, 2);
  const char* sides[] = {input_button::QuickLeft, input_button::QuickRight};
  for (int tap = 3; tap <= 11; ++tap) Tap(engine, sides[(tap + 1) % 2], 2);
  EXPECT_EQ(gm.numberOfTimeQuickClicked, 11);
  EXPECT_FALSE(pc.attacked);  // the event ran to its end and let him go
  EXPECT_FALSE(gm.quickTimeButtons[0]->activeSelf());
  EXPECT_FALSE(gm.quickTimeButtons[1]->activeSelf());
}

TEST(Hud, HideHintDuringAnExamineFadeInHidesAtOnce) {
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  gm.ShowExamineText("A rusty key");
  testing_support::StepFrames(*level.engine, 5);
  ASSERT_FALSE(UIFader::isFaded);
  gm.HideHint();
  EXPECT_EQ(gm.CurrentHintText(), "");
  EXPECT_FLOAT_EQ(gm.HintText->color.a, 0.0f);
  // The shared fade is not cut short: its other users see it finish, and the line stays hidden.
  testing_support::StepFrames(*level.engine, Frames(1.0f));
  EXPECT_TRUE(UIFader::isFaded);
  EXPECT_EQ(gm.CurrentHintText(), "");

  // After the fade-in an examine text stays until HideHint allows the fade-out.
  gm.ShowExamineText("A note");
  testing_support::StepFrames(*level.engine, Frames(5.0f));
  EXPECT_EQ(gm.CurrentHintText(), "A note");
  gm.HideHint();
  testing_support::StepFrames(*level.engine, Frames(1.0f));
  EXPECT_EQ(gm.CurrentHintText(), "");
}

TEST(Hud, AnExamineTextWaitsForItsOwnPermissionToFade) {
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  gm.ShowHint("The door is locked");
  testing_support::StepFrames(*level.engine, Frames(5.0f));
  ASSERT_EQ(gm.CurrentHintText(), "");
  ASSERT_TRUE(UIFader::isFaded);
  // Putting back an object whose name never showed asks for a fade with nothing waiting.
  gm.HideHint();
  gm.ShowExamineText("A rusty key");
  testing_support::StepFrames(*level.engine, Frames(3.0f));
  EXPECT_EQ(gm.CurrentHintText(), "A rusty key");
  EXPECT_FLOAT_EQ(gm.HintText->color.a, 1.0f);
}

TEST(Hud, AtLowFrameRatesTheHintFadeOutTakesOverFromAnUnfinishedFadeIn) {
  // At 10 frames a second the 40-frame fade-in is still rising when the 3 s hold ends.
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  gm.ShowHint("Find the key");
  testing_support::StepFrames(*level.engine, 31, 0.1f);
  ASSERT_LT(UIFader::fadeColor.a, 0.95f);
  testing_support::StepFrames(*level.engine, 60, 0.1f);
  EXPECT_EQ(gm.CurrentHintText(), "");
  EXPECT_TRUE(UIFader::isFaded);
  EXPECT_FLOAT_EQ(UIFader::fadeColor.a, 0.0f);  // the shared colour the gauges show stays out
}

TEST(Hud, FivePickupsInOneFrameLeaveThreeLinesAfterTheNextFrame) {
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  for (const char* item : {"battery", "key A1", "key B2", "candle", "oil can"}) gm.AddPickupMessage(item);
  testing_support::StepFrames(*level.engine, 2);
  ASSERT_EQ(gm.Notifications.size(), 3u);
  EXPECT_EQ(gm.NotificationPanel->transform().children().size(), 3u);
  const std::vector<std::string> expected = {"PICKED UP KEY B2", "PICKED UP CANDLE", "PICKED UP OIL CAN"};
  EXPECT_EQ(gm.NotificationTexts(), expected);

  gm.AddMessage("power restored");
  gm.WarningMessage("Low battery");
  testing_support::StepFrames(*level.engine, 2);
  const std::vector<std::string> later = {"PICKED UP OIL CAN", "POWER RESTORED", "LOW BATTERY"};
  EXPECT_EQ(gm.NotificationTexts(), later);
  // Each line lives 1.5 s, fades 0.5 s, waits 0.5 s and then removes itself.
  testing_support::StepFrames(*level.engine, Frames(2.7f));
  EXPECT_TRUE(gm.NotificationTexts().empty());
  EXPECT_TRUE(gm.NotificationPanel->transform().children().empty());
}

TEST(Hud, KeyPromptShowsMouseIconOrKeyCap) {
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  level.engine->Get<lb::Input>().SetTouchControlsWanted(false);  // a keyboard and mouse player
  gm.ShowInteractSprite(1, "Examine", lb::KeyCode::Mouse1);
  lb::GameObject& prompt = *gm.KeyboardButton1;
  const auto& parts = prompt.transform().children();
  EXPECT_TRUE(gm.InteractUI->activeSelf());
  EXPECT_TRUE(parts[0]->gameObject().activeSelf());
  EXPECT_FALSE(parts[1]->gameObject().activeSelf());
  EXPECT_EQ(parts[2]->gameObject().GetComponent<lb::Text>()->text, "Examine");

  gm.ShowInteractSprite(1, "", lb::KeyCode::E);  // an empty label keeps the previous one
  EXPECT_FALSE(parts[0]->gameObject().activeSelf());
  EXPECT_TRUE(parts[1]->gameObject().activeSelf());
  EXPECT_EQ(parts[1]->children()[0]->gameObject().GetComponent<lb::Text>()->text, "E");
  EXPECT_EQ(parts[2]->gameObject().GetComponent<lb::Text>()->text, "Examine");

  // Keys are named as a player knows them.
  gm.ShowInteractSprite(1, "Run", lb::KeyCode::LeftShift);
  EXPECT_EQ(parts[1]->children()[0]->gameObject().GetComponent<lb::Text>()->text, "Left Shift");
  // On touch the Use button carries the picture: the row names the action, with no key.
  level.engine->Get<lb::Input>().SetTouchControlsWanted(true);
  gm.ShowInteractSprite(1, "Open", lb::KeyCode::E);
  EXPECT_FALSE(parts[0]->gameObject().activeSelf());
  EXPECT_FALSE(parts[1]->gameObject().activeSelf());
  EXPECT_EQ(parts[2]->gameObject().GetComponent<lb::Text>()->text, "Open");

  gm.isHeld = true;  // dragging suppresses interaction prompts
  gm.HideSprites(hideType::Interact);
  gm.ShowInteractSprite(1, "Open", lb::KeyCode::E);
  EXPECT_FALSE(gm.InteractUI->activeSelf());
}

TEST(Hud, ValveSlideLastsTenTimesItsTimeAndRestartsCleanly) {
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  gm.NewValveSlider(2.0f, 0.1f);  // 1 s from 2 to 10
  testing_support::StepFrames(*level.engine, Frames(0.5f));
  EXPECT_NEAR(gm.ValveSlider->value(), 6.0f, 0.3f);
  gm.DisableValveSlider();
  EXPECT_FALSE(gm.ValveSlider->gameObject().activeSelf());
  gm.NewValveSlider(0.0f, 0.2f);  // one slide, from 0 over 2 s
  testing_support::StepFrames(*level.engine, Frames(1.0f));
  EXPECT_NEAR(gm.ValveSlider->value(), 5.0f, 0.3f);
  testing_support::StepFrames(*level.engine, Frames(1.2f));
  EXPECT_FLOAT_EQ(gm.ValveSlider->value(), 10.0f);
}

TEST(Hud, SaveNoticeWithoutHoldFadesInAndOut) {
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  gm.saveFadeSpeed = 2.5f;  // 0.05 per frame: 20 frames each way
  gm.ShowSaveNotification(0.0f);
  EXPECT_TRUE(gm.saveNotification->activeSelf());
  testing_support::StepFrames(*level.engine, 10);
  const float rising = gm.saveNotification->GetComponent<lb::Image>()->color.a;
  EXPECT_GT(rising, 0.4f);
  EXPECT_LT(rising, 0.7f);
  testing_support::StepFrames(*level.engine, 12);  // at the top now, and no hold
  EXPECT_LT(gm.saveNotification->GetComponent<lb::Image>()->color.a, 1.0f);
  testing_support::StepFrames(*level.engine, 25);
  EXPECT_FALSE(gm.saveNotification->activeSelf());
  EXPECT_FLOAT_EQ(gm.saveNotification->GetComponent<lb::Image>()->color.a, 0.0f);
}

}  // namespace
