// The on-screen touch controls on a bare rig (no level): fingers fed as a touch screen feeds them,
// read back through the touch-input layer as gameplay reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "bindings/BindingNames.h"
#include "config/ConfigManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/VectorShape.h"
#include "support/TestEngine.h"
#include "touch/TouchControls.h"
#include "touch/TouchIcons.h"
#include "touch/TouchLayoutEditor.h"
#include "uikit/ScreenKit.h"
#include "uikit/TouchFeed.h"

namespace {

using Halvarn::Configuration::ConfigManager;
using Halvarn::Configuration::FilePath;

// Builds the real touch controls on a 1280 by 720 screen, feeds them fingers one event per frame,
// and reads the result back as axes and named buttons. Tests find where to touch by asking the
// controls for their button rectangles, so they follow the layout in use. Layout tests also pass
// through the configuration, kept in a scratch folder, and through the preview editor, which
// shares the same stored layout. The later tests outside the fixture check the rules for which
// buttons and icons show, the icon shapes, and the engine's own finger bookkeeping.
class TouchControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigManager::Reset();
    // The folder override comes before the preferences are reloaded and the data path is created,
    // so both use the scratch folder and not the player's own data.
    lb::AppFolders::SetDataFolderOverride(testing_support::ScratchFolder());
    lb::PlayerPrefs::ReloadForTests();
    ASSERT_TRUE(lb::FileSystem::CreateFolders(ConfigManager::GetFolderPath(FilePath::GameDataPath)));
    ConfigManager::SetFilename("GameConfig");
    engine = testing_support::MakeEngine();
    // The window size is fixed before the canvas is built, so layout fractions turn into known
    // pixels: 0.5 across is 640.
    engine->Get<lb::Screen>().SetWindowSize(1280, 720);
    lb::GameObject* rig = screenkit::MakeCanvas(*engine, "TouchControls", 20);
    // The game buttons get their own parent inside the rig, so a test can hide them without hiding
    // the whole set of controls.
    gameButtons = screenkit::MakeFill(*engine, "Controller", *rig);
    controls = BuildTouchControls(*engine, *rig, *gameButtons);
    // One frame passes before any test asks for button rectangles or sends a touch.
    Step();
  }
  void TearDown() override {
    // The engine goes first, while the configuration and folder override it was built with are
    // still in place. The controls and gameButtons pointers are unusable from here on.
    engine.reset();
    ConfigManager::Reset();
    lb::AppFolders::SetDataFolderOverride("");
    lb::PlayerPrefs::ReloadForTests();
  }
  lb::Input& input() { return engine->Get<lb::Input>(); }
  void Step(int frames = 1) { testing_support::StepFrames(*engine, frames); }
  // One finger event, then the frame that sees it.
  void Finger(int id, lb::TouchPhase phase, lb::Vector2 at) {
    touchfeed::FeedFinger(*engine, id, phase, at);
    Step();
  }
  void Down(int id, lb::Vector2 at) { Finger(id, lb::TouchPhase::Began, at); }
  void Move(int id, lb::Vector2 at) { Finger(id, lb::TouchPhase::Moved, at); }
  void Up(int id, lb::Vector2 at) { Finger(id, lb::TouchPhase::Ended, at); }
  // This reads the rectangle as currently laid out, so after ApplyLayout the tests step a frame
  // before calling it.
  lb::Vector2 CentreOf(TouchButtonId id) const { return controls->ButtonRect(id).center(); }

  std::unique_ptr<lb::Engine> engine;
  lb::GameObject* gameButtons = nullptr;
  TouchControls* controls = nullptr;
};

TEST_F(TouchControlsTest, AFingerThatSlidesOffAHeldButtonReleasesIt) {
  const lb::Vector2 crouch = CentreOf(TouchButtonId::Crouch);
  // Distances are given in button radii, so 0.9 stays on the button and 2.5 is well off it
  // whatever size the layout gives it.
  const float radius = controls->ButtonRect(TouchButtonId::Crouch).width * 0.5f;
  Down(5, crouch);
  Step();  // named buttons read the press from the next frame
  ASSERT_TRUE(input().GetButton(input_button::Crouch));
  Move(5, {crouch.x - radius * 0.9f, crouch.y});  // a thumb rolling on the button keeps it
  Step();
  EXPECT_TRUE(input().GetButton(input_button::Crouch));

  Move(5, {crouch.x - radius * 2.5f, crouch.y});
  Step();
  // Finger 5 is still down here; the button was let go by position alone, without an Ended event.
  EXPECT_FALSE(controls->held(TouchButtonId::Crouch));
  EXPECT_FALSE(input().GetButton(input_button::Crouch));
  EXPECT_TRUE(input().GetButtonUp(input_button::Crouch)) << "sliding off reads as a release";

  // Coming back over the button does not press it again; lifting there releases nothing more.
  Move(5, crouch);
  Step();
  EXPECT_FALSE(input().GetButton(input_button::Crouch));
  Up(5, crouch);
  Step();
  // The release was already reported when the finger slid off, so the lift must not produce a
  // second one.
  EXPECT_FALSE(input().GetButtonUp(input_button::Crouch));
}

TEST_F(TouchControlsTest, StickLookAndAButtonWorkAtOnce) {
  // Pushes are measured against the real radius, so half a radius up reads as 0.5 on the vertical
  // axis and nothing on the horizontal one.
  const float radius = controls->stickRadiusPixels();
  Down(0, {200, 200});  // the floating stick centres under the thumb
  EXPECT_EQ(controls->stick().finger, 0);
  Move(0, {200, 200 + radius * 0.5f});
  Down(1, {800, 400});
  Down(2, CentreOf(TouchButtonId::Crouch));
  // The look axes hold only the movement of one frame, so they are read straight after the frame
  // that sees this move. From 800 to 760 gives a negative x, and from 400 to 410 a positive y.
  touchfeed::FeedFinger(*engine, 1, lb::TouchPhase::Moved, {760, 410});
  Step();
  EXPECT_NEAR(input().GetAxis(input_axis::Vertical), 0.5f, 1e-3f);
  EXPECT_NEAR(input().GetAxis(input_axis::Horizontal), 0.0f, 1e-3f);
  EXPECT_LT(input().GetAxis(lb::Input::MouseX), 0.0f) << "dragged left";
  EXPECT_GT(input().GetAxis(lb::Input::MouseY), 0.0f);
  EXPECT_TRUE(input().GetButton(input_button::Crouch));
  EXPECT_FALSE(input().GetButton(input_button::Sprint)) << "inside the rim: walking";

  // A resting look finger turns nothing; pushing forward past the rim runs.
  Move(0, {200, 200 + radius * 1.5f});
  // At 1.5 radii the vertical axis stops at 1 instead of reading 1.5, and Sprint comes on from the
  // same push.
  Step();
  EXPECT_EQ(input().GetAxis(lb::Input::MouseX), 0.0f);
  EXPECT_NEAR(input().GetAxis(input_axis::Vertical), 1.0f, 1e-3f);
  EXPECT_TRUE(input().GetButton(input_button::Sprint));
  EXPECT_TRUE(input().GetButton(input_button::Crouch));

  Up(0, {200, 200 + radius * 1.5f});
  Up(1, {760, 410});
  Up(2, CentreOf(TouchButtonId::Crouch));
  // Named buttons follow the touch by a frame, so one more is needed after the last lift before
  // they read as up.
  Step();
  EXPECT_EQ(input().GetAxis(input_axis::Vertical), 0.0f);
  EXPECT_FALSE(input().GetButton(input_button::Sprint));
  EXPECT_FALSE(input().GetButton(input_button::Crouch));
  // A finger of -1 means that nobody holds the stick or the look.
  EXPECT_EQ(controls->stick().finger, -1);
  EXPECT_EQ(controls->lookFinger(), -1);
}

TEST_F(TouchControlsTest, TheFirstFingerOnTheLookAreaKeepsItUntilLifted) {
  Down(10, {800, 400});
  Down(11, {900, 300});
  // The reported finger is kept and compared later, so the test does not depend on which number
  // stands for the finger fed as 10.
  const int first = controls->lookFinger();
  ASSERT_GE(first, 0);
  Move(11, {1000, 300});
  EXPECT_EQ(input().GetAxis(lb::Input::MouseX), 0.0f) << "the second finger does not turn the view";
  Move(10, {820, 400});
  EXPECT_GT(input().GetAxis(lb::Input::MouseX), 0.0f);
  EXPECT_EQ(controls->lookFinger(), first);

  Up(10, {820, 400});
  EXPECT_EQ(controls->lookFinger(), -1);
  // Finger 11 has been down all along. The look is claimed when a finger lands, so freeing it does
  // not pass it to one that is already resting.
  Move(11, {900, 300});
  EXPECT_EQ(input().GetAxis(lb::Input::MouseX), 0.0f) << "a finger that landed while the look was taken stays idle";
  Up(11, {900, 300});
  Down(12, {700, 500});
  EXPECT_GE(controls->lookFinger(), 0) << "a new finger takes the free look";
}

TEST_F(TouchControlsTest, HidingTheGameButtonsLetsGoOfTheLookAndTheirButtonsButNotTheStick) {
  Down(0, {200, 200});
  Move(0, {200, 260});
  Down(1, {800, 400});
  Down(2, CentreOf(TouchButtonId::Crouch));
  // No finger is lifted in this test, so whatever lets go does so because of the hiding alone.
  gameButtons->SetActive(false);  // the manager pauses, or a quick-time event begins
  Step(2);
  EXPECT_FALSE(input().GetButton(input_button::Crouch));
  EXPECT_EQ(controls->lookFinger(), -1);
  EXPECT_EQ(controls->stick().finger, 0);
  // The stick finger still rests 60 pixels above where it landed, so the forward push goes on.
  EXPECT_GT(input().GetAxis(input_axis::Vertical), 0.0f);
  EXPECT_TRUE(controls->shown(TouchButtonId::Pause));
  EXPECT_FALSE(controls->shown(TouchButtonId::Crouch));
}

TEST_F(TouchControlsTest, TheLeftHandedMirrorSwapsTheStickAndTheButtonsSides) {
  // The right-handed position is taken before the layout changes, as the reference for the mirror:
  // a centre at x = 1100 would have to move to 180, with y unchanged.
  const lb::Vector2 useRight = CentreOf(TouchButtonId::Use);
  TouchLayout layout = controls->layout();
  layout.leftHanded = true;
  controls->ApplyLayout(layout);
  Step();
  EXPECT_NEAR(CentreOf(TouchButtonId::Use).x, 1280.0f - useRight.x, 0.5f);
  EXPECT_NEAR(CentreOf(TouchButtonId::Use).y, useRight.y, 0.5f);

  Down(0, {200, 200});  // the left side is the look area now
  EXPECT_EQ(controls->stick().finger, -1);
  const int look = controls->lookFinger();
  EXPECT_GE(look, 0);
  // 1080 is 1280 - 200, the mirror image of the point where the stick is usually touched.
  Down(1, {1080, 200});
  EXPECT_GE(controls->stick().finger, 0);
  EXPECT_NE(controls->stick().finger, look);
  // Only the places are mirrored, not the axes: 40 pixels to the left still gives a negative
  // horizontal value.
  Move(1, {1040, 200});
  EXPECT_LT(input().GetAxis(input_axis::Horizontal), 0.0f) << "left is still left";
}

TEST_F(TouchControlsTest, AFixedStickOnlyTakesAThumbNearItsHome) {
  TouchLayout layout = controls->layout();
  layout.fixedStick = true;
  controls->ApplyLayout(layout);
  Step();
  // The stick's home is kept as a fraction of the screen and is turned into pixels here.
  const lb::Vector2 home{TouchControls::kStickHome.x * 1280.0f, TouchControls::kStickHome.y * 720.0f};
  Down(0, {home.x + 300.0f, home.y + 250.0f});  // far from the stick, still in its zone
  EXPECT_EQ(controls->stick().finger, -1);
  EXPECT_EQ(controls->lookFinger(), -1) << "nor is it a look finger";
  Up(0, {home.x + 300.0f, home.y + 250.0f});
  // The thumb lands 20 pixels right of the home and never moves. Because a fixed stick keeps its
  // centre, the landing point alone already counts as a push to the right; a floating stick would
  // centre on the thumb and read 0.
  Down(1, {home.x + 20.0f, home.y});
  EXPECT_GE(controls->stick().finger, 0);
  EXPECT_NEAR(controls->stick().centre.x, home.x, 0.5f) << "the stick stays put";
  EXPECT_GT(input().GetAxis(input_axis::Horizontal), 0.0f);
}

TEST_F(TouchControlsTest, ButtonsAreAtLeastNineMillimetresAtTheDensityInUse) {
  EXPECT_TRUE(controls->assumedDpi()) << "no display reported a density";
  EXPECT_EQ(controls->dpi(), TouchLayout::kAssumedPhoneDpi);
  // The list includes 0, and the width is divided by PixelsPerMm(0) in that round, so the function
  // must return a usable density for it.
  for (const float dpi : {0.0f, 96.0f, 160.0f, 300.0f, 480.0f}) {
    input().SetDisplayDpi(dpi);
    TouchLayout layout = controls->layout();
    // The smallest scale allowed is the hardest case for the minimum size, since any larger one
    // only makes the buttons wider.
    layout.buttonScale = TouchLayout::kMinScale;
    controls->ApplyLayout(layout);
    Step();
    const float pixelsPerMm = TouchLayout::PixelsPerMm(dpi);
    for (int i = 0; i < kTouchButtonCount; ++i) {
      const auto id = static_cast<TouchButtonId>(i);
      // The width is converted from pixels back to millimetres, with a small allowance for float
      // rounding.
      EXPECT_GE(controls->ButtonRect(id).width / pixelsPerMm, TouchLayout::kMinButtonMm - 1e-3f)
          << SpecOf(id).name << " at " << dpi << " dpi";
    }
  }
}

TEST_F(TouchControlsTest, TheLayoutIsStoredInTheConfigAndRestored) {
  TouchLayout edited = TouchLayout::Defaults();
  edited.buttonScale = 1.3f;
  edited.opacity = 0.7f;
  edited.leftHanded = true;
  edited.fixedStick = true;
  edited.lookSensitivity = 2.0f;
  // The left-handed flag must be set before this call, because the point is taken as seen on the
  // mirrored screen: x = 0.25 is stored as 1 - 0.25 = 0.75.
  edited.MoveTo(TouchButtonId::Use, {0.25f, 0.5f});  // dragged where the player sees it, mirrored
  edited.Save();
  ConfigManager::WaitForWrites();
  // The write is awaited and the state in memory dropped, in that order, so the load below has
  // only the file to draw on.
  ConfigManager::Reset();
  ConfigManager::SetFilename("GameConfig");  // read back from the file
  TouchLayout loaded;
  loaded.Load();
  EXPECT_NEAR(loaded.Centre(TouchButtonId::Use).x, 0.25f, 1e-3f);
  EXPECT_NEAR(loaded.storedCentre(TouchButtonId::Use).x, 0.75f, 1e-3f) << "stored right-handed";
  EXPECT_EQ(loaded, edited);

  // Reset to defaults, stored again.
  TouchLayout::Defaults().Save();
  ConfigManager::WaitForWrites();
  // The object still holds the edited values, so Load must overwrite each of them, not just fill
  // in what is absent.
  loaded.Load();
  EXPECT_EQ(loaded, TouchLayout::Defaults());
}

TEST_F(TouchControlsTest, BadLayoutValuesKeepTheirDefaultsOrAreClamped) {
  // Four of these are refused: "huge" is no number, "maybe" is no yes or no, "2 5" lies outside
  // the screen and "0.5" has only one coordinate. Opacity 7 is a number and is clamped to the
  // maximum, and "0.1 0.2" is valid and must still be taken although its neighbours fail.
  ConfigManager::Serialize("Touch", "ButtonScale", "huge");
  ConfigManager::Serialize("Touch", "Opacity", "7");
  ConfigManager::Serialize("Touch", "LeftHanded", "maybe");
  ConfigManager::Serialize("Touch", "PosUse", "2 5");
  ConfigManager::Serialize("Touch", "PosFire", "0.5");
  ConfigManager::Serialize("Touch", "PosRead", "0.1 0.2");
  TouchLayout loaded;
  // The capture starts after the values are written, so it counts only what Load reports.
  lb::LogCapture log;
  loaded.Load();
  // One error per value kept at its default; a value out of range is clamped without one.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 4);
  const TouchLayout defaults = TouchLayout::Defaults();
  EXPECT_EQ(loaded.buttonScale, defaults.buttonScale);
  EXPECT_EQ(loaded.opacity, TouchLayout::kMaxOpacity);
  EXPECT_FALSE(loaded.leftHanded);
  // A position off the screen is dropped for the default, not pulled to the edge as an opacity out
  // of range is.
  EXPECT_EQ(loaded.storedCentre(TouchButtonId::Use).x, defaults.storedCentre(TouchButtonId::Use).x);
  EXPECT_EQ(loaded.storedCentre(TouchButtonId::Fire).y, defaults.storedCentre(TouchButtonId::Fire).y);
  EXPECT_NEAR(loaded.storedCentre(TouchButtonId::Read).y, 0.2f, 1e-4f);
}

TEST_F(TouchControlsTest, AFingerOnAMenuButtonWorksTheMenuNotTheControls) {
  // The menu's canvas is given 30 against the controls' 20, which puts it in front of them.
  lb::GameObject* menu = screenkit::MakeCanvas(*engine, "Menu", 30);
  int clicks = 0;
  // The button is centred at 640 + 160 = 800 across and 360 up, the point touched below.
  screenkit::MakeButton(*engine, "Resume", *menu, {0.5f, 0.5f}, {160.0f, 0.0f}, {300.0f, 60.0f}, "Resume",
                        [&clicks] { ++clicks; });
  Step();
  Down(0, {800, 360});  // on the button, over the look area
  EXPECT_EQ(controls->lookFinger(), -1);
  Down(1, {200, 200});  // a second finger on the stick meanwhile
  EXPECT_GE(controls->stick().finger, 0);
  Up(0, {800, 360});
  // The click comes on the lift and counts even though a second finger is down by then.
  EXPECT_EQ(clicks, 1) << "the first finger is the menus' pointer";
  // Finger 1 still rests on the stick, so this finger joins others on the screen and cannot become
  // the pointer.
  Down(2, {800, 360});  // not the first finger down: the menus do not see it
  Up(2, {800, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(TouchControlsTest, DraggingAButtonInTheEditorMovesItAndApplyReachesTheControls) {
  lb::GameObject* page = screenkit::MakeCanvas(*engine, "Options", 30);
  lb::GameObject* preview =
      screenkit::MakeRect(*engine, "TouchPreview", *page, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 360.0f});
  TouchLayoutEditor* editor = BuildTouchLayoutPreview(*engine, *preview);
  Step();
  // The preview is the screen at half size, centred: a layout fraction f sits at 320 + f * 640.
  const lb::Vector2 use = controls->layout().Centre(TouchButtonId::Use);
  // The margins are (1280 - 640) / 2 = 320 and (720 - 360) / 2 = 180, so the fraction 0.5 lands on
  // 640, 360.
  const lb::Vector2 from{320.0f + use.x * 640.0f, 180.0f + use.y * 360.0f};
  lb::EventSystem& events = engine->Get<lb::EventSystem>();
  // The pointer is injected into the event system directly, without going through the finger feed.
  // It grabs the button at its exact centre, so where it is dropped is where the centre ends up.
  events.InjectPointerDown(from);
  EXPECT_EQ(editor->dragged(), TouchButtonId::Use);
  events.InjectPointerMove({from.x - 60.0f, from.y});
  // The last move decides the position; the 60-pixel step before it must leave no trace in the
  // result.
  events.InjectPointerMove({320.0f + 0.5f * 640.0f, 180.0f + 0.5f * 360.0f});
  events.InjectPointerUp({320.0f + 0.5f * 640.0f, 180.0f + 0.5f * 360.0f});
  EXPECT_NEAR(editor->editing().Centre(TouchButtonId::Use).x, 0.5f, 1e-3f);
  EXPECT_NE(controls->layout(), editor->editing()) << "nothing changes before Apply";

  // Saving does two things that are checked apart: the live controls take the layout, and the
  // configuration stores it for a fresh Load.
  editor->Save();
  Step();
  EXPECT_EQ(controls->layout(), editor->editing());
  // The fraction 0.5 chosen in the half-size preview becomes 640 on the full 1280-pixel screen.
  EXPECT_NEAR(CentreOf(TouchButtonId::Use).x, 640.0f, 1.0f);
  ConfigManager::WaitForWrites();
  TouchLayout stored;
  stored.Load();
  EXPECT_EQ(stored, editor->editing());

  // The reset is checked on the editor's working copy alone, with no Save after it.
  editor->ResetToDefaults();
  EXPECT_EQ(editor->editing(), TouchLayout::Defaults());
}

// The preview draws every button at once, the stab pair too; in play only the buttons that can
// be up together must keep clear of each other.
TEST_F(TouchControlsTest, NoTwoButtonsCoverEachOtherInThePreviewOrInPlay) {
  lb::GameObject* page = screenkit::MakeCanvas(*engine, "Options", 30);
  lb::GameObject* preview =
      screenkit::MakeRect(*engine, "TouchPreview", *page, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 360.0f});
  TouchLayoutEditor* editor = BuildTouchLayoutPreview(*engine, *preview);
  // Returns the names of the overlapping pairs, or an empty string when there are none, so a
  // failed comparison names the buttons at fault.
  const auto overlapping = [](const TouchControls::Circles& c, const std::array<float, kTouchButtonCount>& d,
                              bool inPlay) {
    std::string pairs;
    for (int i = 0; i < kTouchButtonCount; ++i)
      for (int j = i + 1; j < kTouchButtonCount; ++j) {
        const auto a = static_cast<TouchButtonId>(i), b = static_cast<TouchButtonId>(j);
        // In play, a pair that can never be up together may share a place, so it is skipped; the
        // preview passes false and checks every pair.
        if (inPlay && !TouchControls::CanShowTogether(a, b)) continue;
        const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
        // Circles overlap when their centres are closer than the sum of their radii, less half a
        // pixel for rounding. Diameters 40 and 60 give a limit of 49.5: centres 49 apart are
        // reported, 49.6 apart are not.
        if (std::hypot(c[ui].x - c[uj].x, c[ui].y - c[uj].y) < (d[ui] + d[uj]) * 0.5f - 0.5f)
          pairs += std::string(SpecOf(a).name) + "/" + std::string(SpecOf(b).name) + " ";
      }
    return pairs;
  };
  struct Case {
    const char* what;
    float scale;
    bool leftHanded;
  };
  for (const Case& c :
       {Case{"defaults", 1.0f, false}, Case{"left-handed", 1.0f, true}, Case{"larger buttons", 1.2f, false}}) {
    TouchLayout layout = TouchLayout::Defaults();
    layout.buttonScale = c.scale;
    layout.leftHanded = c.leftHanded;
    // The editor takes its layout from the configuration, so saving must come before its Load.
    layout.Save();
    editor->Load();
    TouchControls::Circles centres{};
    std::array<float, kTouchButtonCount> diameters{};
    editor->Shown({640.0f, 360.0f}, 0.0f, centres, diameters);
    EXPECT_EQ(overlapping(centres, diameters, false), "") << c.what << ": the preview";
    // The stick's ring is asked for at the same 640 by 360 size as the circles, which makes the
    // distances below comparable.
    const auto [stick, stickDiameter] = editor->StickMark({640.0f, 360.0f}, 0.0f);
    for (int i = 0; i < kTouchButtonCount; ++i) {
      const lb::Vector2 d = centres[static_cast<std::size_t>(i)] - stick;
      EXPECT_GE(std::hypot(d.x, d.y), (stickDiameter + diameters[static_cast<std::size_t>(i)]) * 0.5f - 0.5f)
          << c.what << ": " << SpecOf(static_cast<TouchButtonId>(i)).name << " on the stick's ring";
    }

    // The same layout is now checked on the live controls. The two arrays are refilled with
    // full-screen pixels, so nothing measured in the preview carries over.
    controls->ApplyLayout(layout);
    Step();
    for (int i = 0; i < kTouchButtonCount; ++i) {
      const lb::Rect r = controls->ButtonRect(static_cast<TouchButtonId>(i));
      centres[static_cast<std::size_t>(i)] = r.center();
      diameters[static_cast<std::size_t>(i)] = r.width;
    }
    EXPECT_EQ(overlapping(centres, diameters, true), "") << c.what << ": in play";
  }
}

TEST(TouchContext, ButtonsShowOnlyWhenTheyCanAct) {
  struct Case {
    const char* what;
    TouchSituation s;
    std::vector<TouchButtonId> shown;  // besides the ones always up while playing
  };
  TouchSituation playing;
  playing.playing = true;
  // Each situation is a copy of the plain playing one with a few fields changed, so a case differs
  // from "nothing in reach" only in what it names.
  const auto with = [&](auto change) {
    TouchSituation s = playing;
    change(s);
    return s;
  };
  using B = TouchButtonId;
  // The door appears twice on purpose of contrast: alone it brings up Use, but with something
  // carried Use stays hidden and Pickup and Throw show instead.
  const std::vector<Case> cases = {
      {"nothing in reach", playing, {}},
      {"a door", with([](TouchSituation& s) { s.use = UsePrompt::Open; }), {B::Use}},
      {"a paper", with([](TouchSituation& s) { s.itemInReach = s.paper = true; }), {B::Pickup, B::Read}},
      {"carrying", with([](TouchSituation& s) { s.carrying = true; }), {B::Pickup, B::Throw}},
      {"carrying at a door",
       with([](TouchSituation& s) { s.carrying = true, s.use = UsePrompt::Open; }),
       {B::Pickup, B::Throw}},
      {"the weapon", with([](TouchSituation& s) { s.weapon = true; }), {B::Fire, B::Reload}},
      {"a thing held up", with([](TouchSituation& s) { s.examining = true; }), {B::Pickup, B::Fire}},
      {"a paper held up",
       with([](TouchSituation& s) { s.examining = s.examiningPaper = true; }),
       {B::Pickup, B::Fire, B::Read}},
      {"a light", with([](TouchSituation& s) { s.lightSource = true; }), {B::Flashlight}},
  };
  const std::vector<B> always = {B::Inventory, B::Crouch, B::Sprint, B::LeanLeft, B::LeanRight, B::Pause};
  for (const Case& c : cases) {
    for (int i = 0; i < kTouchButtonCount; ++i) {
      const auto id = static_cast<B>(i);
      // The two counts are added and turned into a bool, so a button is expected when either list
      // holds it. Every button is checked in each case, which also catches one that shows when it
      // should not.
      const bool expected =
          std::count(c.shown.begin(), c.shown.end(), id) + std::count(always.begin(), always.end(), id);
      EXPECT_EQ(ButtonShown(id, c.s), expected) << c.what << ": " << SpecOf(id).name;
    }
  }
  // Out of play only the pause button and the side the stab escape asks for are up.
  TouchSituation stab;
  // The playing flag stays false here. The door prompt is set as well, to show that it cannot
  // bring up Use outside play, and QuickRight stays hidden because only the left side was asked
  // for.
  stab.quickLeft = true;
  stab.use = UsePrompt::Open;
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<B>(i);
    EXPECT_EQ(ButtonShown(id, stab), id == B::Pause || id == B::QuickLeft) << SpecOf(id).name;
  }
}

TEST(TouchContext, UseShowsWhatItWouldDo) {
  // The plain Use prompt falls back to the button's own picture, while the other four prompts
  // replace it.
  const std::pair<UsePrompt, TouchIcon> cases[] = {
      {UsePrompt::Open, TouchIcon::Open},
      {UsePrompt::Unlock, TouchIcon::Unlock},
      {UsePrompt::Hide, TouchIcon::Hide},
      {UsePrompt::Remove, TouchIcon::Remove},
      {UsePrompt::Use, ButtonIcon(TouchButtonId::Use)},
  };
  for (const auto& [prompt, icon] : cases) {
    TouchSituation s;
    s.playing = true;
    s.use = prompt;
    EXPECT_EQ(IconFor(TouchButtonId::Use, s), icon) << TouchIconName(icon);
  }
}

TEST(TouchIcons, EveryIconDrawsInsideItsButtonsDisc) {
  // A stroke poking out of the disc would show past the rim over the game.
  lb::VectorShape shape;
  // The loop covers None too, the one icon for which drawing must report false.
  for (int i = 0; i < static_cast<int>(TouchIcon::Count); ++i) {
    const auto icon = static_cast<TouchIcon>(i);
    const bool drawn = DrawTouchIcon(icon, shape);
    EXPECT_EQ(drawn, icon != TouchIcon::None) << TouchIconName(icon);
    // Vertices are stored three to a triangle, so a remainder would mean a broken one.
    EXPECT_EQ(shape.triangles().size() % 3, 0u);
    for (const lb::VectorShape::Vertex& v : shape.triangles()) {
      // Icons are drawn in a unit square centred on 0.5, 0.5, and each vertex must lie within 0.45
      // of that centre. The point 0.9, 0.5 is 0.4 away and passes; 0.8, 0.85 is about 0.46 away
      // and fails, though it is inside the square.
      const float r = std::hypot(v.position.x - 0.5f, v.position.y - 0.5f);
      EXPECT_LT(r, 0.45f) << TouchIconName(icon) << " at " << v.position.x << ", " << v.position.y;
    }
  }
}

TEST(TouchIcons, NamesAreTheDumpsSnakeCaseNames) {
  // The dump's touch.buttons[].icon reads these; a button's own picture is named after it.
  const std::pair<TouchIcon, std::string_view> cases[] = {
      {ButtonIcon(TouchButtonId::Use), "use"},
      {ButtonIcon(TouchButtonId::LeanLeft), "lean_left"},
      {ButtonIcon(TouchButtonId::QuickRight), "quick_right"},
      {TouchIcon::Examine, "examine"},
      {TouchIcon::None, "none"},
      {TouchIcon::Count, "none"},
  };
  for (const auto& [icon, name] : cases) EXPECT_EQ(TouchIconName(icon), name);
}

TEST(TouchInputFingers, EventsLastOneFrameAndFingersAreCountedAndCapped) {
  auto engine = testing_support::MakeEngine();
  lb::Input& input = engine->Get<lb::Input>();
  EXPECT_TRUE(input.AddFingerEvent(1000, lb::TouchPhase::Began, {1, 1})) << "the first finger is primary";
  EXPECT_FALSE(input.AddFingerEvent(1000, lb::TouchPhase::Began, {2, 2})) << "a repeated down is dropped";
  EXPECT_FALSE(input.AddFingerEvent(77, lb::TouchPhase::Ended, {2, 2})) << "a finger never down";
  input.AddFingerEvent(1000, lb::TouchPhase::Moved, {3, 3});
  input.AddFingerEvent(1000, lb::TouchPhase::Moved, {4, 4});  // merged with the last move
  // Finger 1000 is already down, so these eleven would make twelve. Those beyond MaxFingers are
  // refused and leave no event behind.
  for (int id = 1; id < 12; ++id) input.AddFingerEvent(id, lb::TouchPhase::Began, {0, 0});
  EXPECT_EQ(input.fingersDown(), lb::Input::MaxFingers);
  EXPECT_EQ(input.touchCount(), lb::Input::MaxFingers);
  EXPECT_TRUE(input.fingerEvents().empty()) << "read from the next frame";
  testing_support::StepFrames(*engine, 1);
  const auto events = input.fingerEvents();
  // Two events belong to finger 1000, its landing and the merged move, and nine to the fingers
  // that fitted beside it, which makes ten fingers in all.
  ASSERT_EQ(events.size(), 2u + 9u);
  EXPECT_EQ(events[1].phase, lb::TouchPhase::Moved);
  // Of the two merged moves the later position, 4, survives.
  EXPECT_EQ(events[1].position.x, 4.0f);
  testing_support::StepFrames(*engine, 1);
  EXPECT_TRUE(input.fingerEvents().empty());
  // Nine other fingers are still down when the primary one lifts, and none of them inherits its
  // role.
  input.AddFingerEvent(1000, lb::TouchPhase::Ended, {4, 4});
  EXPECT_EQ(input.primaryFinger(), -1) << "no new primary until every finger is up";
  EXPECT_FALSE(input.AddFingerEvent(500, lb::TouchPhase::Began, {0, 0})) << "a finger joining others is not primary";
}

}  // namespace
