// The screens over the play behave as a player expects: Escape backs out of the screen in front,
// leaving for the main menu is asked first, subtitles stay under covering screens, a retry skips
// the lessons, a cheated escape earns no praise, and the death screen says what to do next time.
#include <gtest/gtest.h>

#include <string>

#include "GameFlowFixture.h"
#include "game/DeathCardText.h"
#include "game/Drevn_GameManager.h"
#include "game/GameChoice.h"
#include "inventory/BatteryBar.h"
#include "inventory/FlashlightScript.h"
#include "inventory/Inventory.h"
#include "localization/LanguageManager.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialText.h"
#include "uikit/SubtitleLine.h"

using gameflow_fixture::Frames;
using gameflow_fixture::MakeLevel;
using gameflow_fixture::Tap;

namespace {

// The manager holds its inventory through an interface pointer; the cast reaches the concrete
// class, whose Show and IsShown the tests call. The result is dereferenced at once, so the level
// must carry a real Inventory.
Inventory& InventoryOf(const Drevn_GameManager& gm) { return *dynamic_cast<Inventory*>(gm.inventoryScript.get()); }

// Presses the button by calling it directly, so no pointer position or hit test takes part, then
// steps one frame so that the press has taken effect when the caller looks. The assertion on a
// missing path leaves only this helper: the calling test is marked failed but runs on.
void Click(lb::Engine& engine, const std::string& path) {
  lb::GameObject* object = engine.Find(path);
  ASSERT_NE(object, nullptr) << path;
  object->GetComponent<lb::Button>()->Press();
  testing_support::StepFrames(engine, 1);
}

// One key has two meanings, decided by what is in front: the first tap may only close the
// inventory, the second, with nothing open, pauses. The covered flag is checked at each stage
// because both screens set it, and it has to drop in between.
TEST(Screens, EscapeClosesTheInventoryInsteadOfPausingOverIt) {
  auto level = MakeLevel();
  Drevn_GameManager& gm = *level.manager;
  InventoryOf(gm).Show(true);
  testing_support::StepFrames(*level.engine, 1);
  EXPECT_TRUE(SubtitleLine::covered()) << "her subtitle stays under the inventory";
  Tap(*level.engine, "Pause");
  EXPECT_FALSE(InventoryOf(gm).IsShown());
  EXPECT_FALSE(gm.isPaused);
  EXPECT_FALSE(gm.PauseGamePanel->activeSelf());
  EXPECT_FALSE(SubtitleLine::covered());
  Tap(*level.engine, "Pause");  // with nothing in front, the same key pauses
  EXPECT_TRUE(gm.isPaused);
  EXPECT_TRUE(SubtitleLine::covered());
}

TEST(Screens, MainMenuFromThePauseMenuAsksFirstAndEscapeKeepsTheGame) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  Drevn_GameManager& gm = *level.manager;
  // Taken before the click, so that a scene change made without waiting for the answer would show
  // up in the comparison below.
  const std::string scene = engine.scenes().activeSceneName();
  Tap(engine, "Pause");
  Click(engine, "GAMEMANAGER/GameScreens/PauseGamePanel/MainMenuButton");
  EXPECT_TRUE(gm.MainMenuConfirm->activeSelf());
  EXPECT_EQ(engine.scenes().activeSceneName(), scene) << "nothing is left before the answer";
  Tap(engine, "Pause");  // Escape answers the question, not the pause menu
  EXPECT_FALSE(gm.MainMenuConfirm->activeSelf());
  EXPECT_TRUE(gm.isPaused);
  // The state dump has to agree with the object's own active flag once the question is gone.
  EXPECT_EQ(engine.DumpState()["game"]["mainMenuConfirmShown"], false);
}

// The first pass starts plainly and must show the tutorial and block the player; the second sets
// the retry mark and must do neither. In both passes the mark has to be gone afterwards, or the
// next ordinary start would skip the lessons too.
TEST(Screens, ARetryGoesStraightBackToPlayWithoutTheTutorial) {
  for (const bool retried : {false, true}) {
    SCOPED_TRACE(retried);
    // Set before the level is built, because the starting level is what reads the mark and uses it
    // up.
    if (retried) lb::PlayerPrefs::SetInt(Tutorial::kRetryPreference, 1);
    auto level = MakeLevel(false);
    // A full second, well past the half second after which the tutorial takes control away from
    // the player.
    testing_support::StepFrames(*level.engine, Frames(1.0f));
    const lb::GameObject* screen = level.engine->Find("Tutorial");
    // A hidden screen may be missing from the lookup or be found inactive; both count as not
    // shown.
    EXPECT_EQ(screen != nullptr && screen->activeInHierarchy(), !retried);
    EXPECT_EQ(level.player->controllable, retried) << "the screen blocks the player half a second in";
    EXPECT_FALSE(lb::PlayerPrefs::HasKey(Tutorial::kRetryPreference)) << "used once";
  }
}

TEST(Screens, AfterTheTutorialTheHintsTeachTheControlsOneLineAtATime) {
  auto level = MakeLevel();  // closed with Space
  lb::Engine& engine = *level.engine;
  const TutorialHints* hints = engine.FindObjectOfType<TutorialHints>();
  ASSERT_NE(hints, nullptr);
  // Two seconds in, the first hint must be up; six more bring the total to eight, by which time
  // the second has replaced it. The test therefore pins the change to somewhere between two and
  // eight seconds, not to an exact moment.
  testing_support::StepFrames(engine, Frames(2.0f));
  EXPECT_EQ(hints->shownIndex(), 0);
  const std::string first = engine.DumpState()["tutorial"]["hint"].get<std::string>();
  EXPECT_NE(first.find("Move"), std::string::npos) << first;
  testing_support::StepFrames(engine, Frames(6.0f));
  EXPECT_EQ(hints->shownIndex(), 1);
  EXPECT_NE(hints->shownText().find("Crouch"), std::string::npos) << hints->shownText();
}

// The same lesson on each device: the keys (the map's defaults with no bindings live), the pad's
// buttons, or the touch buttons' pictures beside plain words.
TEST(Screens, EachHintNamesTheControlsOfTheDeviceInHand) {
  // The expected strings are English, so a language left chosen by another test would break the
  // comparisons.
  LanguageManager::Reset();
  // Joins the parts of the second lesson (index 1) with a bar after each, so one string checks the
  // words, their order and the number of parts: two parts give two bars.
  const auto words = [](InputDevice device) {
    std::string out;
    for (const TutorialPart& p : TutorialText::Hint(1, device, nullptr)) out += p.text + "|";
    return out;
  };
  EXPECT_EQ(words(InputDevice::KeyboardMouse), "Run (Left Shift)|Crouch (C)|");
  EXPECT_EQ(words(InputDevice::Gamepad), "Run (L3)|Crouch (B)|");
  EXPECT_EQ(words(InputDevice::Touch), "Run|Crouch|");
  const std::vector<TutorialPart> touch = TutorialText::Hint(1, InputDevice::Touch, nullptr);
  // The touch words name no control, so the picture has to carry that; part 0 goes with running
  // and part 1 with crouching.
  EXPECT_EQ(touch[0].icon, ButtonIcon(TouchButtonId::Sprint));
  EXPECT_EQ(touch[1].icon, ButtonIcon(TouchButtonId::Crouch));
  EXPECT_EQ(TutorialText::Hint(0, InputDevice::Gamepad, nullptr)[0].text, "Move (left stick)");
}

// The same escape is shown twice, once plain and once after a console command. Reward and note
// must swap places: exactly one of the two is visible in either pass.
TEST(Screens, AnEscapeTheConsoleHelpedEarnsNoPraiseAndSaysWhy) {
  for (const bool cheated : {false, true}) {
    SCOPED_TRACE(cheated);
    auto level = MakeLevel();
    Drevn_GameManager& gm = *level.manager;
    if (cheated) {
      // Asserted, because a refused command would leave the second pass an ordinary run and make
      // the checks below fail for a misleading reason.
      ASSERT_TRUE(level.engine->Get<lb::Console>().Execute("god 1"));
    }
    gm.seconds = 120;
    gm.ShowCompletePanel();
    testing_support::StepFrames(*level.engine, 1);
    EXPECT_EQ(gm.rewardText->gameObject().activeSelf(), !cheated);
    EXPECT_EQ(gm.cheatNoteText->gameObject().activeSelf(), cheated);
    // One command leaves one entry in the list; the plain pass must leave it empty.
    EXPECT_EQ(level.engine->DumpState()["game"]["cheatsUsed"].size(), cheated ? 1u : 0u);
  }
}

// Walks the charge from 40 to 9 to 100. The warning has to come somewhere between 40 and 9, stay
// silent while the charge remains low, and be cleared by a fresh battery so that it can come
// again.
TEST(Screens, TheBatteryBarFollowsTheChargeAndWarnsOnceWhenItRunsLow) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  FlashlightScript* light = engine.FindObjectOfType<FlashlightScript>(true);
  BatteryBar* bar = engine.FindObjectOfType<BatteryBar>(true);
  ASSERT_TRUE(light && bar);
  light->isSelected = true;  // out, as its Select leaves it: the gauge shows
  level.manager->BatteryRemaining->SetActive(true);
  light->batteryPercentage = 40.0f;
  testing_support::StepFrames(engine, 2);
  // The fill is the charge as a fraction: 40 percent gives 0.4.
  EXPECT_NEAR(bar->shownFill(), 0.4f, 0.01f);
  EXPECT_FALSE(bar->lowWarned());
  light->batteryPercentage = 9.0f;
  testing_support::StepFrames(engine, 2);
  EXPECT_TRUE(bar->lowWarned());
  EXPECT_EQ(level.manager->CurrentHintText(), "The flashlight's battery is nearly flat");
  // Replacing the hint makes a repeat visible: if the bar spoke again in the next two frames, its
  // own line would be back here.
  level.manager->ShowHint("something else");
  testing_support::StepFrames(engine, 2);
  EXPECT_EQ(level.manager->CurrentHintText(), "something else") << "told once, not every frame";
  light->batteryPercentage = 100.0f;  // a fresh battery
  testing_support::StepFrames(engine, 2);
  EXPECT_FALSE(bar->lowWarned());
}

// The tip depends on two things: how she found the player and what killed them. The cause can
// overrule the first: being heard running gives a tip with "sliced" but an empty string with
// "fall".
TEST(DeathCardTip, EachWaySheFoundThePlayerHasSomethingToDoDifferently) {
  using How = DeathCardFacts::How;
  struct Case {
    How how;
    const char* cause;
    const char* tip;
  };
  const Case cases[] = {
      {How::HeardRun, "sliced", "Walk when she is near: she hears you run"},
      {How::HeardDoor, "stabbed", "Doors are loud: use them when she is far away"},
      {How::CheckedLocker, "neckBreak", "Change lockers: she remembers where you hid"},
      {How::Unknown, "sliced", "Listen for her steps and hide before she sees you"},
      {How::HeardRun, "fall", ""},  // she had no part in it
      {How::Saw, "console", ""},
  };
  // The tips in the table are the English ones, so the language has to be the default while they
  // are compared.
  LanguageManager::Reset();
  for (const Case& c : cases) {
    DeathCardFacts facts;
    facts.how = c.how;
    EXPECT_EQ(DeathCardTip(facts, c.cause), c.tip) << c.cause;
  }
  // In another language the same facts must give a different string. This proves that the tip is
  // translated, without fixing the wording of the translation.
  ASSERT_TRUE(LanguageManager::Use(1));
  DeathCardFacts run;
  run.how = How::HeardRun;
  EXPECT_NE(DeathCardTip(run, "sliced"), cases[0].tip);
  // The language is shared by the whole process, so it is put back for the tests that run after
  // this one.
  LanguageManager::Reset();
}

}  // namespace

namespace {

// Both end screens are opened in turn over one level, and each must carry the same summary line.
// The line is written when the screen opens and must not follow the counter afterwards.
TEST(Screens, TheEndScreensSayTheModeTheSeedAndThePlayTimeAtTheEnd) {
  auto level = MakeLevel();
  const GameChoice& choice = level.engine->Get<GameChoice>();
  // The seed is read from the level's own choice, since it can differ between runs. The time comes
  // from the 451 seconds set below: 7 x 60 + 31 gives 00h:07m:31s.
  const std::string expected = "Normal \u00b7 seed " + std::to_string(choice.seed) + " \u00b7 00h:07m:31s";
  for (const bool died : {true, false}) {
    Drevn_GameManager& gm = *level.manager;
    // Set again in the second pass too, because the first one leaves the counter at 500.
    gm.seconds = 451;
    died ? gm.ShowDeadPanel() : gm.ShowCompletePanel();
    testing_support::StepFrames(*level.engine, 1);
    const lb::GameObject* panel = died ? gm.PlayerDeadPanel.get() : gm.CompletePanel.get();
    ASSERT_NE(panel, nullptr);
    const lb::Transform* line = panel->transform().Find("RunSummary");
    ASSERT_NE(line, nullptr);
    const auto* text = line->gameObject().GetComponent<lb::Text>();
    EXPECT_EQ(text->text, expected) << (died ? "death screen" : "completion screen");
    // The play counter may run on behind the screen; the line keeps the time of the end.
    gm.seconds = 500;
    testing_support::StepFrames(*level.engine, 1);
    EXPECT_EQ(text->text, expected);
    // Takes the death screen down before the completion screen opens over the same level.
    if (lb::GameObject* dead = gm.PlayerDeadPanel.get()) dead->SetActive(false);
  }
}

}  // namespace
