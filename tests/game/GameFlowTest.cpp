/*
 * Drives a small built level frame by frame and checks the rules the game manager keeps: pausing,
 * end screens, play time, the quick-time event, touch controls, volume, player locks, script
 * lookup and the handover to the loading scene. Apart from the pure format check, the tests start
 * from a fresh MakeLevel, act through simulated input or direct calls on the manager, and step
 * frames before reading its public state. Waits are written in seconds and turned into frames, so
 * they measure game frames and not wall time.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFlowFixture.h"
#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "config/ConfigManager.h"
#include "game/Drevn_GameManager.h"
#include "inventory/Inventory.h"
#include "inventory/ItemSwitcher.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "player/PlayerFunctions.h"
#include "scripts/ScriptManager.h"
#include "support/TestEngine.h"
#include "world/InteractManager.h"

using gameflow_fixture::Frames;
using gameflow_fixture::MakeLevel;
using gameflow_fixture::Tap;

namespace {

// Adds up interstitial and default ad calls, so it does not matter which kind a pause asks for.
// Without a logging backend it gives -1 each time, and the pause test then fails on "before + 1"
// (0 against -1) instead of passing with nothing counted.
int BreakAds(lb::Engine& engine) {
  lb::LoggingAdsBackend* ads = engine.Get<lb::Ads>().loggingBackend();
  return ads ? ads->Count(lb::AdCall::ShowInterstitial) + ads->Count(lb::AdCall::ShowDefaultAd) : -1;
}

// Gives null when the manager has no script registry, and also when the registry holds no
// PlayerFunctions. The pause test asserts the result once before it dereferences it.
PlayerFunctions* Functions(const Drevn_GameManager& gm) {
  return gm.scriptManager ? gm.scriptManager->bl_PlayerFunctions.get() : nullptr;
}

TEST(GameFlow, PauseButtonTwicePausesThenResumesWithTheTouchControlsBack) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  Drevn_GameManager& gm = *level.manager;
  ASSERT_NE(Functions(gm), nullptr);
  ASSERT_TRUE(gm.uiInteractive);
  EXPECT_FALSE(gm.isPaused);
  EXPECT_TRUE(level.player->controllable);
  // A baseline, since only the difference matters: pausing adds one ad call and resuming another,
  // which makes +1 and then +2.
  const int adsBefore = BreakAds(engine);

  Tap(engine, input_button::Pause);
  EXPECT_TRUE(gm.isPaused);
  EXPECT_TRUE(gm.PauseGamePanel->activeSelf());
  EXPECT_FALSE(gm.MainGamePanel->activeSelf());
  EXPECT_FALSE(gm.Controller->activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
  EXPECT_FALSE(Functions(gm)->enabled());
  EXPECT_EQ(BreakAds(engine), adsBefore + 1);
  // The state dump must agree with the manager's fields. The tutorial reads as not shown because
  // MakeLevel has already closed it with Space.
  const lb::Json dumped = engine.DumpState()["game"];
  EXPECT_EQ(dumped["isPaused"], true);
  EXPECT_EQ(dumped["tutorialShown"], false);
  EXPECT_TRUE(dumped["hint"].is_null());
  // The game clock stands still while paused.
  const int secondsAtPause = gm.seconds;
  // 150 frames, long enough for at least two ticks of the play-time counter if it were still
  // running. Frames go on being stepped at a time scale of 0; only game time stands still.
  testing_support::StepFrames(engine, Frames(2.5f));
  EXPECT_EQ(gm.seconds, secondsAtPause);

  Tap(engine, input_button::Pause);
  EXPECT_FALSE(gm.isPaused);
  EXPECT_FALSE(gm.PauseGamePanel->activeSelf());
  EXPECT_TRUE(gm.MainGamePanel->activeSelf());
  // The controls come back with the game: hiding them on the second press left Use and every
  // other button gone on a phone, with no way to open anything.
  EXPECT_TRUE(gm.Controller->activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_TRUE(Functions(gm)->enabled());
  EXPECT_EQ(BreakAds(engine), adsBefore + 2);
}

// With reallyPause off, a pause still sets isPaused and switches PlayerFunctions off, but leaves
// the time scale at 1. Code that needs to know whether the game is paused therefore cannot go by
// the time scale alone.
TEST(GameFlow, PausingWithoutReallyPauseKeepsTheClockRunning) {
  auto level = MakeLevel();
  level.manager->reallyPause = false;
  Tap(*level.engine, input_button::Pause);
  EXPECT_TRUE(level.manager->isPaused);
  EXPECT_FLOAT_EQ(level.engine->time().timeScale, 1.0f);
  EXPECT_FALSE(Functions(*level.manager)->enabled());
}

// The pause button depends on uiInteractive, not on whether the player can move. Death clears the
// flag, so the press does nothing; completion takes control from the player but leaves the flag
// set, so the pause panel still opens.
TEST(GameFlow, PauseIsIgnoredAfterDeathButStillWorksAfterCompletion) {
  {
    // The inner scope destroys this level, engine included, before the next one is built.
    auto level = MakeLevel();
    level.manager->ShowDeadPanel();
    EXPECT_TRUE(level.manager->PlayerDeadPanel->activeSelf());
    EXPECT_FALSE(level.manager->uiInteractive);
    Tap(*level.engine, input_button::Pause);
    EXPECT_FALSE(level.manager->isPaused);
    EXPECT_FALSE(level.manager->PauseGamePanel->activeSelf());
  }
  {
    auto level = MakeLevel();
    level.manager->ShowCompletePanel();
    EXPECT_TRUE(level.manager->uiInteractive);
    EXPECT_FALSE(level.player->controllable);
    Tap(*level.engine, input_button::Pause);
    EXPECT_TRUE(level.manager->isPaused);
    EXPECT_TRUE(level.manager->PauseGamePanel->activeSelf());
  }
}

TEST(GameFlow, PlayTimeFormatShowsHoursMinutesSecondsWithoutDays) {
  // 3725 is 3600 + 2 x 60 + 5. 90061 is a full day of 86400 plus 3661, and the day is dropped: the
  // hours wrap to 01 instead of reaching 25.
  const struct {
    int seconds;
    const char* text;
  } cases[] = {
      {0, "00h:00m:00s"}, {59, "00h:00m:59s"}, {3725, "01h:02m:05s"}, {86399, "23h:59m:59s"}, {90061, "01h:01m:01s"}};
  for (const auto& c : cases) EXPECT_EQ(Drevn_GameManager::FormatPlayTime(c.seconds), c.text) << c.seconds;
}

TEST(GameFlow, RewardLineOnlyForFinishingUnderFiveMinutes) {
  // The two sides of the limit: 299 s earns the line, exactly 300 s does not.
  for (const int seconds : {299, 300}) {
    auto level = MakeLevel();
    Drevn_GameManager& gm = *level.manager;
    // Set by hand in place of playing for five minutes. It must be set before ShowCompletePanel,
    // which writes the timer text and decides on the reward line from it.
    gm.seconds = seconds;
    gm.ShowCompletePanel();
    testing_support::StepFrames(*level.engine, Frames(2.0f));  // the counter has stopped
    EXPECT_EQ(gm.seconds, seconds);
    EXPECT_EQ(gm.completionTimerText->text, Drevn_GameManager::FormatPlayTime(seconds));
    EXPECT_EQ(gm.rewardText->gameObject().activeSelf(), seconds < 300) << seconds;
    EXPECT_TRUE(gm.CompletePanel->activeSelf());
    EXPECT_FALSE(gm.MainGamePanel->activeSelf());
    EXPECT_FALSE(gm.Controller->activeSelf());
  }
}

TEST(GameFlow, PlayTimeCountsWholeSecondsOfGameTime) {
  auto level = MakeLevel();
  // Read after the set-up, as MakeLevel has already stepped 8 frames. Only the growth over the
  // next 180 frames is compared.
  const int start = level.manager->seconds;
  testing_support::StepFrames(*level.engine, Frames(3.0f));
  EXPECT_EQ(level.manager->seconds - start, 3);
}

TEST(GameFlow, QuickTimeEventEndsAfterTheEleventhAlternatingTap) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  Drevn_GameManager& gm = *level.manager;
  PlayerController& pc = *level.player;
  // Controller is the one entry in gameButtons, so the checks on it below speak for the whole
  // list.
  ASSERT_EQ(gm.gameButtons.size(), 1u);
  ASSERT_EQ(gm.gameButtons[0].get(), gm.Controller.get());
  gm.Controller->SetActive(true);  // as after the tutorial's button
  // Set by hand, as nothing in this level attacks. The event clears it when it ends, which is how
  // the test sees the player let go.
  pc.attacked = true;
  gm.StartQuickTimeEvents();
  EXPECT_FALSE(gm.Controller->activeSelf());          // the normal touch controls go at once
  testing_support::StepFrames(engine, Frames(1.6f));  // past the random 0.5 to 1.5 s delay
  ASSERT_TRUE(gm.quickTimeButtons[0]->activeSelf());
  EXPECT_FALSE(gm.quickTimeButtons[1]->activeSelf());
  // activeSelf is true even under an inactive parent, so only activeInHierarchy shows that the
  // button can really be seen.
  EXPECT_TRUE(gm.quickTimeButtons[0]->activeInHierarchy());  // not under the hidden controls

  Tap(engine, input_button::QuickLeft);
  EXPECT_EQ(gm.numberOfTimeQuickClicked, 1);
  EXPECT_FALSE(gm.quickTimeButtons[0]->activeSelf());
  EXPECT_TRUE(gm.quickTimeButtons[1]->activeSelf());
  Tap(engine, input_button::QuickLeft);  // the same side again does not count
  EXPECT_EQ(gm.numberOfTimeQuickClicked, 1);

  const char* sides[] = {input_button::QuickRight, input_button::QuickLeft};
  // Tap 1 was on the left, so even taps go right and odd ones left. Tap 10 lands on the right,
  // which leaves the left side for the 11th.
  for (int tap = 2; tap <= 10; ++tap) Tap(engine, sides[tap % 2 == 0 ? 0 : 1]);
  EXPECT_EQ(gm.numberOfTimeQuickClicked, 10);
  EXPECT_TRUE(pc.attacked);

  // One frame more than the default, so the event's ending has run before the checks.
  Tap(engine, input_button::QuickLeft, 2);  // the 11th
  EXPECT_EQ(gm.numberOfTimeQuickClicked, 11);
  EXPECT_FALSE(pc.attacked);
  EXPECT_FALSE(gm.quickTimeButtons[0]->activeSelf());
  EXPECT_FALSE(gm.quickTimeButtons[1]->activeSelf());
  EXPECT_TRUE(gm.Controller->activeSelf());  // back for the rest of the game
  // Two more seconds show that nothing left over from the event hides the controls again.
  testing_support::StepFrames(engine, Frames(2.0f));
  EXPECT_TRUE(gm.Controller->activeSelf());
}

TEST(GameFlow, AnEndScreenDuringAQuickTimeEventKeepsEveryTouchButtonHidden) {
  // The stalker lets go of a dead player after the death screen is up; the event's ending must not
  // bring the touch controls back over the end screen's buttons.
  for (const bool death : {true, false}) {
    // Built anew for each ending, so the first end screen cannot affect the second case.
    auto level = MakeLevel();
    lb::Engine& engine = *level.engine;
    Drevn_GameManager& gm = *level.manager;
    gm.Controller->SetActive(true);
    level.player->attacked = true;
    gm.StartQuickTimeEvents();
    testing_support::StepFrames(engine, Frames(1.6f));
    ASSERT_TRUE(gm.quickTimeButtons[0]->activeSelf());
    if (death)
      gm.ShowDeadPanel();
    else
      gm.ShowCompletePanel();
    // Releases the player as an attacker would, while the event is still waiting for taps. The 5
    // frames after it give the event time to notice and finish under the end screen.
    level.player->attacked = false;
    testing_support::StepFrames(engine, 5);
    EXPECT_FALSE(gm.Controller->activeSelf()) << death;
    EXPECT_FALSE(gm.quickTimeButtons[0]->activeSelf()) << death;
    EXPECT_FALSE(gm.quickTimeButtons[1]->activeSelf()) << death;
  }
}

TEST(GameFlow, ResumeButtonShowsTheTouchControlsThatPausingHid) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  Drevn_GameManager& gm = *level.manager;
  gm.Controller->SetActive(true);
  Tap(engine, input_button::Pause);
  ASSERT_TRUE(gm.isPaused);
  ASSERT_FALSE(gm.Controller->activeSelf());
  lb::Button* resume = gm.PauseGamePanel->transform().Find("ResumeButton")->gameObject().GetComponent<lb::Button>();
  // Presses the button object directly, with no pointer or touch involved. It has to work while
  // the time scale is 0, and must undo the same things as a second press of the pause button.
  resume->Press();
  testing_support::StepFrames(engine, 1);
  EXPECT_FALSE(gm.isPaused);
  EXPECT_FALSE(gm.PauseGamePanel->activeSelf());
  EXPECT_TRUE(gm.Controller->activeSelf());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
}

// The same key is pressed three times: with something under the finger, while paused, and in plain
// play. Only the last press may hide the crosshair, and each obstacle is removed before the next
// case so that a failure points to one cause.
TEST(GameFlow, InventoryKeyHidesTheCrosshairOnlyWhenPlayingAndNothingIsUnderTheFinger) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  Drevn_GameManager& gm = *level.manager;
  ASSERT_EQ(gm.InventoryKey, lb::KeyCode::Tab);  // mirrored from the "Inventory" binding
  gm.TabButtonPanel->SetActive(true);
  lb::GameObject& crosshair = gm.Crosshair->gameObject();

  gm.isOverlapping = true;
  engine.Get<lb::Input>().TapKey(lb::KeyCode::Tab);
  testing_support::StepFrames(engine, 2);
  EXPECT_TRUE(crosshair.activeSelf());
  gm.isOverlapping = false;

  Tap(engine, input_button::Pause);
  engine.Get<lb::Input>().TapKey(lb::KeyCode::Tab);
  testing_support::StepFrames(engine, 2);
  EXPECT_TRUE(crosshair.activeSelf());
  // The second press resumes the game; without it the last case would still be a paused one.
  Tap(engine, input_button::Pause);

  engine.Get<lb::Input>().TapKey(lb::KeyCode::Tab);
  testing_support::StepFrames(engine, 2);
  EXPECT_FALSE(crosshair.activeSelf());
}

TEST(GameFlow, ConfigVolumeDrivesTheMasterVolumeEveryFrame) {
  auto level = MakeLevel();
  // Only the stored setting changes and the manager is not told. One frame later the master volume
  // must match, and the second value shows that the setting is read again and not just once at
  // start.
  Halvarn::Configuration::ConfigManager::Serialize("Game", "Volume", "0.25");
  testing_support::StepFrames(*level.engine, 1);
  EXPECT_FLOAT_EQ(level.engine->Get<lb::AudioSystem>().masterVolume(), 0.25f);
  Halvarn::Configuration::ConfigManager::Serialize("Game", "Volume", "0.5");
  testing_support::StepFrames(*level.engine, 1);
  EXPECT_FLOAT_EQ(level.engine->Get<lb::AudioSystem>().masterVolume(), 0.5f);
  // Lets pending config writes finish before the test ends.
  Halvarn::Configuration::ConfigManager::WaitForWrites();
}

TEST(GameFlow, LockStatesStopsAndReleasesThePlayer) {
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  // The first argument locks with true and releases with false. A lock that includes the
  // controller stops the player, switches PlayerFunctions off and makes CheckController answer
  // false; the release below must bring back all three.
  gm.LockStates(true, true, true, true, 2);
  EXPECT_FALSE(level.player->controllable);
  EXPECT_FALSE(Functions(gm)->enabled());
  EXPECT_FALSE(gm.CheckController());
  gm.LockStates(true, true, false, false, 0);  // without Controller the player is not touched
  gm.LockStates(false, true, true, false, 0);
  EXPECT_TRUE(level.player->controllable);
  EXPECT_TRUE(Functions(gm)->enabled());
  EXPECT_TRUE(gm.CheckController());
}

// The registry hands out each registered component by its exact type only: a base or a type it
// does not hold gives nothing.
TEST(GameFlow, ScriptRegistryFindsEachRegisteredComponentByItsExactType) {
  auto level = MakeLevel();
  const ScriptManager* scripts = level.manager->scriptManager.get();
  ASSERT_NE(scripts, nullptr);
  // Asserted first because a lookup that finds nothing gives null: with an empty reference, the
  // comparisons below would match null with null and prove nothing.
  ASSERT_TRUE(scripts->bl_ItemSwitcher && scripts->bl_InteractManager && scripts->bl_PlayerFunctions &&
              scripts->m_InputController && scripts->m_GameManager);
  EXPECT_EQ(scripts->GetScript<ItemSwitcher>(), scripts->bl_ItemSwitcher.get());
  EXPECT_EQ(scripts->GetScript<InputController>(), scripts->m_InputController.get());
  EXPECT_EQ(scripts->GetScript<Drevn_GameManager>(), level.manager);
  EXPECT_EQ(scripts->GetScript<InteractManager>(), scripts->bl_InteractManager.get());
  EXPECT_EQ(scripts->GetScript<PlayerFunctions>(), scripts->bl_PlayerFunctions.get());
  EXPECT_EQ(scripts->GetScript<Inventory>(), lb::Ref<Inventory>(scripts->bl_Inventory).get());
  EXPECT_EQ(scripts->GetScript<GameManagerInterface>(), nullptr) << "a base of a registered type";
  EXPECT_EQ(scripts->GetScript<ItemSwitcherInterface>(), nullptr);
  EXPECT_EQ(scripts->GetScript<MouseLook>(), nullptr) << "on the rig, but not registered";
}

TEST(GameFlow, RetryHandsOverToTheLoadingSceneThroughPreferences) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  // A scene under the loading scene's name that only creates a marker object. It shows that the
  // switch happened without loading a level.
  engine.scenes().Register({scene_name::Loading, nullptr, [](lb::Engine& e, const std::shared_ptr<const void>&) {
                              e.CreateGameObject("LoadingMarker");
                            }});
  // Taken before Retry, since the active scene is another one once the switch has run.
  const std::string active = engine.scenes().activeSceneName();
  level.manager->Retry();
  testing_support::StepFrames(engine, 2);
  // The defaults -1 and "?" differ from what Retry must store, so a key that was never written
  // fails the check.
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame", -1), 1);
  EXPECT_EQ(lb::PlayerPrefs::GetString("LevelToLoad", "?"), active);
  EXPECT_EQ(lb::PlayerPrefs::GetString("LoadSaveName", "?"), "");  // no save yet
  EXPECT_NE(engine.Find("LoadingMarker"), nullptr);
}

}  // namespace
