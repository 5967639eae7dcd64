/*
 * Checks four pieces of the interface: the screen fader, the loading tips, the tab buttons and the
 * character viewer. The fader keeps its state in static members, so its tests begin with Reset and
 * drive its coroutines from a component in a real engine, stepped a known number of frames. The
 * other tests build their components on bare objects, set the public fields by hand and call the
 * handlers directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/widgets/Text.h"
#include "support/TestEngine.h"
#include "uikit/TabButton.h"
#include "uikit/TipsManager.h"
#include "uikit/UIFader.h"
#include "uikit/UIManager.h"

namespace {

// Runs the shared fader from a throwaway component.
struct FaderHost : lb::Component {
  LB_COMPONENT(FaderHost)
};

// Alpha grows by 1.2 * 0.02 = 0.024 a frame whatever the frame's length: the fade ends on frame 40
// both at 1/60 s (0.67 s in all) and at 1/20 s (2 s in all).
TEST(UIFaderTest, FadeInCountsPhysicsStepsPerFrameNotSeconds) {
  UIFader::Reset();
  for (const float frame : {1.0f / 60.0f, 1.0f / 20.0f}) {
    auto engine = testing_support::MakeEngine();
    auto* host = engine->CreateGameObject("host")->AddComponent<FaderHost>();
    UIFader::fadeColor = lb::Color(1, 0, 0, 1);  // already opaque: the fade restarts from 0
    host->StartCoroutine(UIFader::FadeIn(engine->time(), 1.2f));
    // The coroutine runs up to its first yield inside StartCoroutine, so one step shows before any
    // frame.
    EXPECT_FLOAT_EQ(UIFader::fadeColor.a, 0.024f);
    testing_support::StepFrames(*engine, 39, frame);
    EXPECT_FALSE(UIFader::isFaded) << frame;
    testing_support::StepFrames(*engine, 1, frame);
    EXPECT_TRUE(UIFader::isFaded) << frame;
    EXPECT_FLOAT_EQ(UIFader::fadeColor.a, 1.0f);
    EXPECT_FLOAT_EQ(UIFader::fadeColor.r, 1.0f);  // only alpha changes
    // Without a blink time the fade-out is never allowed.
    testing_support::StepFrames(*engine, 120, frame);
    EXPECT_FALSE(UIFader::canFadeOut);
  }
}

// At speed 2.5 a fade takes at most 20 frames, about 0.33 s, which is shorter than the 0.5 s
// blink. The fade-out is therefore still refused at the first check and allowed after 0.6 s more.
TEST(UIFaderTest, BlinkTimeAllowsTheFadeOutAfterItAndFadeOutClearsIt) {
  UIFader::Reset();
  auto engine = testing_support::MakeEngine();
  auto* host = engine->CreateGameObject("host")->AddComponent<FaderHost>();
  UIFader::SetBlinkTime(0.5f);
  host->StartCoroutine(UIFader::FadeIn(engine->time(), 2.5f));
  testing_support::StepFrames(*engine, 20);
  ASSERT_TRUE(UIFader::isFaded);
  EXPECT_FALSE(UIFader::canFadeOut);
  testing_support::StepSeconds(*engine, 0.6f);
  EXPECT_TRUE(UIFader::canFadeOut);
  host->StartCoroutine(UIFader::FadeOut(engine->time(), 2.5f));
  testing_support::StepFrames(*engine, 20);
  // Fading out leaves isFaded set; what it clears is canFadeOut.
  EXPECT_TRUE(UIFader::isFaded);
  EXPECT_FALSE(UIFader::canFadeOut);
  EXPECT_FLOAT_EQ(UIFader::fadeColor.a, 0.0f);
  // The static state would otherwise carry over to later tests in the same process.
  UIFader::Reset();
}

TEST(TipsManagerTest, ACycleShowsEveryTipAtMostOnceThenStartsOver) {
  auto engine = testing_support::MakeEngine(7);
  lb::GameObject* object = engine->CreateGameObject("tips");
  // Kept inactive while it is set up, so that activating it further down is what shows the first
  // tip.
  object->SetActive(false);
  auto* tips = object->AddComponent<TipsManager>();
  tips->Tips = {"zero", "one", "two"};
  auto* text = engine->CreateGameObject("line")->AddComponent<lb::Text>();
  tips->TipsText = text;
  // The draws are random, so the rule is checked over 20 cycles, each from an empty cache; the
  // fixed seed makes a failure repeatable.
  for (int round = 0; round < 20; ++round) {
    std::multiset<int> drawn;
    tips->tipsCache.clear();
    for (int i = 0; i < 3; ++i) drawn.insert(tips->GetTipNumber());
    for (int t = 1; t <= 2; ++t) EXPECT_LE(drawn.count(t), 1u);  // only tip 0 may repeat
  }
  // A full cache clears and gives tip 0.
  tips->tipsCache = {2, 0, 1};
  EXPECT_EQ(tips->GetTipNumber(), 0);
  EXPECT_TRUE(tips->tipsCache.empty());

  // Enabling shows a tip at once (with the prefix) and keeps changing it; hiding the text stops it.
  tips->TipPrefix = "TIP";
  tips->TipTime = 1.0f;
  object->SetActive(true);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(text->text.rfind("TIP: ", 0), 0u);
  EXPECT_TRUE(tips->IsInvoking("ChangeTip"));
  text->gameObject().SetActive(false);
  // Two frames are about 0.03 s, far less than the 1 s TipTime, so the stop cannot wait for the
  // next tip to fall due.
  testing_support::StepFrames(*engine, 2);
  EXPECT_FALSE(tips->IsInvoking("ChangeTip"));
}

TEST(TabButtonTest, ClickHoldsOneTabAndReleasesTheOthers) {
  auto engine = testing_support::MakeEngine();
  TabButton* tabs[3];
  for (int i = 0; i < 3; ++i) tabs[i] = engine->CreateGameObject("tab" + std::to_string(i))->AddComponent<TabButton>();
  // Each tab's list holds the tab itself too, so releasing the list must not leave the clicked tab
  // released.
  for (TabButton* t : tabs)
    for (TabButton* other : tabs) t->tabButtons.emplace_back(other);
  lb::PointerEventData e;
  tabs[0]->OnPointerClick(e);
  tabs[1]->OnPointerClick(e);
  EXPECT_FALSE(tabs[0]->holdColor);
  EXPECT_TRUE(tabs[1]->holdColor);
  tabs[1]->OnPointerClick(e);  // clicking the held tab keeps it held
  EXPECT_TRUE(tabs[1]->holdColor);
  EXPECT_FALSE(tabs[2]->holdColor);

  // ...and releases no other tab, even one that was held as well.
  tabs[2]->holdColor = true;
  tabs[1]->OnPointerClick(e);
  EXPECT_TRUE(tabs[1]->holdColor);
  EXPECT_TRUE(tabs[2]->holdColor);
}

}  // namespace

namespace {

// Four presses go round the whole circle, so the last one is back at the front view.
TEST(UIManagerTest, ArrowsStepThroughTheFourViewsAndBack) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* character = engine->CreateGameObject("character");
  auto* label = engine->CreateGameObject("label")->AddComponent<lb::Text>();
  auto* viewer = engine->CreateGameObject("viewer")->AddComponent<UIManager>();
  viewer->character = character;
  viewer->viewStatusText = label;
  testing_support::StepFrames(*engine, 1);
  const char* leftOrder[] = {"Right View", "Back View", "Left View", "Front View"};
  for (const char* expected : leftOrder) {
    viewer->LeftArrow();
    EXPECT_EQ(label->text, expected);
  }
  EXPECT_EQ(viewer->currentState, ViewState::frontView);
  // Angles are read back in the range 0 to 360: a yaw of -18 reads as 342, and the left view's
  // -100 below as 260.
  EXPECT_NEAR(character->transform().localEulerAngles().y, 360.0f - 18.0f, 0.01f);
  viewer->RightArrow();
  EXPECT_EQ(label->text, "Left View");
  EXPECT_NEAR(character->transform().localEulerAngles().y, 360.0f - 100.0f, 0.01f);
}

}  // namespace
