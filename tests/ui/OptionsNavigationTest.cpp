// The menus without a pointer: arrows (or the d-pad) move the focus, Return (or A) works the
// focused widget, Escape (or B) backs out, and a key is rebound from the keyboard alone.
#include <gtest/gtest.h>

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "config/ConfigManager.h"
#include "content/GameScenes.h"
#include "localization/LanguageManager.h"
#include "options/UICustomOptions.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventSystem.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

using lb::KeyCode;

// Runs the real main menu scene in a test engine and steers it only by tapped keys, then checks
// which object holds the focus and what the keys changed. SetUp loads the scene from a clean
// configuration, and Tap feeds a key and advances the frames that handle it. The tests walk the
// same opening path, Down, Down, Return, to reach the options panel and branch from there, so a
// change in the menu's button order shifts them all.
class OptionsNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pending configuration writes are finished before the state is dropped, so a write left over
    // from an earlier test cannot land in the middle of this one.
    Halvarn::Configuration::ConfigManager::WaitForWrites();
    Halvarn::Configuration::ConfigManager::Reset();
    // A language was chosen before, so the menu opens without the language list.
    lb::PlayerPrefs::SetInt(LanguageManager::kPreference, 0);
    engine = testing_support::MakeEngine();
    content::RegisterScenes(*engine);
    ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::MainMenu));
    testing_support::StepFrames(*engine, 2);
  }
  // The preference outlives the engine, so it is deleted here to keep the next fixture from
  // starting with a chosen language.
  void TearDown() override { lb::PlayerPrefs::DeleteKey(LanguageManager::kPreference); }

  // Two frames follow the key so that both its press and its release are handled before a test
  // reads the focus.
  void Tap(KeyCode key) {
    engine->Get<lb::Input>().TapKey(key);
    testing_support::StepFrames(*engine, 2);
  }
  std::string Focused() const {
    const lb::GameObject* g = engine->Get<lb::EventSystem>().currentSelectedGameObject();
    return g ? g->name() : "<none>";
  }
  // The found component is dereferenced at once, so a scene holding a UICustomOptions must be
  // loaded first.
  lb::GameObject* Panel() const { return engine->FindObjectOfType<UICustomOptions>(true)->panel.get(); }

  std::unique_ptr<lb::Engine> engine;
};

TEST_F(OptionsNavigation, ArrowsAndReturnOpenTheOptionsAndWorkTheirWidgets) {
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "NewGameButton") << "the first press focuses the first button";
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "OptionsButton");
  Tap(KeyCode::Return);
  ASSERT_TRUE(Panel()->activeSelf());

  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "GeneralPageTab");
  Tap(KeyCode::JoystickButton13);  // the d-pad's right
  EXPECT_EQ(Focused(), "GraphicsPageTab");
  Tap(KeyCode::JoystickButton0);  // A
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Focused(), "ResolutionDropdown");
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  ASSERT_EQ(Focused(), "QualityDropdown");
  auto* quality = engine->Get<lb::EventSystem>().currentSelectedGameObject()->GetComponent<lb::Dropdown>();
  // The check compares with the value found here, which must be at least 1 for a step left to have
  // somewhere to go.
  const int before = quality->value();
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(quality->value(), before - 1) << "left and right step a drop-down";

  Tap(KeyCode::Escape);
  EXPECT_FALSE(Panel()->activeSelf()) << "Escape is Back";
}

TEST_F(OptionsNavigation, AKeyIsReboundFromTheKeyboardAlone) {
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::Return);
  Tap(KeyCode::DownArrow);
  // Two steps right from GeneralPageTab: first GraphicsPageTab, then ControlsPageTab.
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::RightArrow);
  ASSERT_EQ(Focused(), "ControlsPageTab");
  Tap(KeyCode::Return);
  testing_support::StepFrames(*engine, 1);  // the rows are laid out once the page shows
  auto* bindings = engine->FindObjectOfType<InputController>(true);
  ASSERT_NE(bindings, nullptr);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::LeftArrow);
  ASSERT_EQ(engine->Get<lb::EventSystem>().currentSelectedGameObject(), bindings->InputsList[0].InputButton.get())
      << "Forward's key button, top of the left column, not " << Focused();
  Tap(KeyCode::Return);
  ASSERT_TRUE(bindings->rebind) << "Return's release starts the rebinding and is not taken as the new key";
  Tap(KeyCode::DownArrow);  // a key like any other while rebinding: it does not move the focus
  EXPECT_FALSE(bindings->rebind);
  EXPECT_EQ(bindings->GetInput(binding::Forward), KeyCode::DownArrow);
  // A rebind must reach the stored configuration as well as the live binding; a missing entry
  // becomes an empty string and fails the comparison.
  EXPECT_EQ(Halvarn::Configuration::ConfigManager::Deserialize("Input", "Forward").value_or(""), "DownArrow");
}

TEST_F(OptionsNavigation, TheOpenScreenStepsWithoutAllocating) {
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::Return);
  ASSERT_TRUE(Panel()->activeSelf());
  // Ten frames let the work of opening the panel settle, so the counter measures only the steady
  // state of the 120 frames that follow.
  testing_support::StepFrames(*engine, 10);
  testing_support::AllocationCounter::Start();
  testing_support::StepFrames(*engine, 120);
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0);
}

}  // namespace
