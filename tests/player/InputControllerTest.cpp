// Input bindings: building from the map and the config's "Input" section, and rebinding with the
// duplicate-key dialog, driven through the real touch-input layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "bindings/BindingNames.h"
#include "bindings/BindingRow.h"
#include "bindings/InputController.h"
#include "config/ConfigHandler.h"
#include "config/ConfigManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace cfg = Halvarn::Configuration;
using lb::KeyCode;

namespace {

// The engine owns the controller that input points to, so the pointer lasts only as long as this
// struct's engine.
struct Bindings {
  std::unique_ptr<lb::Engine> engine;
  InputController* input = nullptr;
};

// Writes `configText` as the config file (none when empty), then builds an object with a
// ConfigHandler and an InputController over a three-entry map.
Bindings Make(const std::string& configText, bool rewriteConfig = false) {
  // Writes may still be pending from an earlier test; one landing after the file is removed below
  // would bring old bindings back. The Reset then drops the manager's state, which outlives a
  // single test.
  cfg::ConfigManager::WaitForWrites();
  cfg::ConfigManager::Reset();
  const std::string file = cfg::ConfigManager::GetFolderPath(cfg::FilePath::GameDataPath) + "GameConfig.cfg";
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  std::filesystem::remove(file);
  // The temporary stream closes at the end of this statement, so the text is on disk before any
  // component reads it.
  if (!configText.empty()) std::ofstream(file) << configText;

  Bindings b;
  b.engine = testing_support::MakeEngine();
  // Components added during a scene build wake at its end, so the map, row parent and row template
  // set below are in place before the controller starts.
  b.engine->BeginSceneBuild();
  lb::GameObject* g = b.engine->CreateGameObject("Options");
  g->AddComponent<ConfigHandler>();
  b.input = g->AddComponent<InputController>();
  auto map = std::make_shared<InputScriptable>();
  map->RewriteConfig = rewriteConfig;
  // Three different default keys, so the tests can tell which binding holds which key and can
  // provoke a duplicate on purpose.
  map->inputMap = {{"Use", KeyCode::E}, {"Pickup", KeyCode::Mouse0}, {"Fire", KeyCode::R}};
  b.input->inputMapper = map;
  b.input->inputsContent = b.engine->CreateGameObject("Rows", &g->transform());
  b.input->inputObject = BindingRow::CreateTemplate(*b.engine);
  b.engine->EndSceneBuild();
  testing_support::StepFrames(*b.engine, 1);
  return b;
}

// Asks the config manager for the value. The fallback is not a key name, so an absent entry cannot
// pass for a stored one.
std::string Stored(const std::string& name) {
  return cfg::ConfigManager::Deserialize("Input", name).value_or("<missing>");
}

// Returns what the row's button shows. The two bracketed results tell a binding without a row from
// a name that is not bound at all.
std::string Label(InputController& c, const std::string& name) {
  for (const InputMap& m : c.InputsList) {
    if (m.Input == name) return m.InputButton ? BindingRow::KeyText(*m.InputButton) : "<no row>";
  }
  return "<no binding>";
}

// After the first frame the tap reads as a key press; the second lets the controller finish
// handling it before the test looks.
void Press(lb::Engine& engine, KeyCode key) {
  engine.Get<lb::Input>().TapKey(key);
  testing_support::StepFrames(engine, 2);
}

}  // namespace

// The file has a section, just not "Input", so the defaults must fill the bindings, the store and
// the rows alike.
TEST(InputBindings, WithoutAnInputSectionTheDefaultsAreBuiltAndStored) {
  lb::LogCapture log;
  auto b = Make("[Game]\nVolume \"0.5\"\n");
  ASSERT_EQ(b.input->Count(), 3);
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::E);
  EXPECT_EQ(b.input->GetInput(binding::Pickup), KeyCode::Mouse0);
  // An unknown name gives None and no failure.
  EXPECT_EQ(b.input->GetInput("NoSuchBinding"), KeyCode::None);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Warning, "Input Error: There are no \"Input\" section in Config File!"));
  EXPECT_EQ(Stored("Use"), "E");
  EXPECT_EQ(Stored("Fire"), "R");
  // One row per binding, named after it, with its name in upper case and its key on the button.
  const lb::Transform& rows = b.input->inputsContent->transform();
  // Asserted first because the child is fetched by index; rows follow the map's order, so index 1
  // is Pickup.
  ASSERT_EQ(rows.childCount(), 3);
  EXPECT_EQ(rows.GetChild(1)->gameObject().name(), "Pickup");
  EXPECT_EQ(Label(*b.input, "Pickup"), "left mouse button") << "shown as a player reads it";
  EXPECT_EQ(Stored("Pickup"), "Mouse0") << "stored by its name";
}

// Use is stored as Q but defaults to E, so its key shows which source won.
TEST(InputBindings, StoredKeysWinUnlessTheMapRewritesThem) {
  const std::string config = "[Input]\nUse \"Q\"\nPickup \"Mouse0\"\nFire \"R\"\n";
  {
    auto b = Make(config);
    EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::Q);
    EXPECT_EQ(Label(*b.input, "Use"), "Q");
  }
  {
    // With the rewrite flag the map's default replaces the stored key both in the live binding and
    // in the config.
    auto b = Make(config, /*rewriteConfig=*/true);
    EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::E);
    EXPECT_EQ(Stored("Use"), "E");
    EXPECT_EQ(Stored("Pickup"), "Mouse0");
  }
}

// A name the map lacks (a typo, or a binding of an older map) loses itself alone: the good
// entries beside it keep their keys, and one warning names it.
TEST(InputBindings, AnUnknownNameInTheSectionIsDroppedAndTheOthersKept) {
  // Must exist before Make, since the warning is logged while the bindings start up.
  lb::LogCapture log;
  // All three stored keys differ from the defaults, so a fallback to defaults for any of them
  // would show.
  auto b = Make("[Input]\nUse \"Q\"\nPickup \"T\"\nFire \"Y\"\nBogus \"K\"\n");
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::Q);
  EXPECT_EQ(b.input->GetInput(binding::Pickup), KeyCode::T);
  EXPECT_EQ(b.input->GetInput(binding::Fire), KeyCode::Y);
  EXPECT_FALSE(cfg::ConfigManager::ContainsSectionKey("Input", "Bogus"));
  EXPECT_EQ(Stored("Use"), "Q");
  // Counts warnings of every kind, so repairing one entry may not produce a second message.
  EXPECT_EQ(log.Count(lb::LogLevel::Warning), 1);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, "Bogus"));
}

// A quick click on a row goes down and up in one frame: that Mouse0 started the rebinding and is
// not its answer; the next key is.
TEST(InputBindings, TheClickThatStartsARebindingIsNotTakenAsTheNewKey) {
  // Pickup is moved off Mouse0 to leave that key free: a click wrongly taken as the answer would
  // then bind to Use at once, with no dialog in the way.
  auto b = Make("[Input]\nUse \"E\"\nPickup \"Mouse1\"\nFire \"R\"\n");
  b.engine->Get<lb::Input>().TapKey(KeyCode::Mouse0);
  testing_support::StepFrames(*b.engine, 1);
  // Confirms the situation under test: the click still reads as pressed when the rebinding starts.
  ASSERT_TRUE(b.engine->Get<lb::Input>().GetKeyDownRaw(KeyCode::Mouse0));
  b.input->Rebind("Use");
  // Called by hand so that the engine's frame, and with it the Mouse0 press, does not move on.
  b.input->Update();  // the rest of that frame
  EXPECT_TRUE(b.input->rebind);
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::E);
  Press(*b.engine, KeyCode::Q);
  EXPECT_FALSE(b.input->rebind);
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::Q);
}

// Takes one controller through the three endings that need no dialog: own key, free key and
// cancel. Each must leave the listening state and restore the label.
TEST(InputBindings, RebindToAFreeKeyAndToTheSameKey) {
  auto b = Make("");
  b.input->Rebind("Use");
  EXPECT_TRUE(b.input->rebind);
  EXPECT_EQ(Label(*b.input, "Use"), "Press Key");
  // Rows are locked while a key is awaited, so a second rebinding cannot be started from them.
  EXPECT_FALSE(b.input->buttonsInteractive());

  // The binding's own key: label restored, nothing changed.
  Press(*b.engine, KeyCode::E);
  EXPECT_FALSE(b.input->rebind);
  EXPECT_EQ(Label(*b.input, "Use"), "E");
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::E);
  EXPECT_TRUE(b.input->buttonsInteractive());

  b.input->Rebind("Use");
  Press(*b.engine, KeyCode::T);
  EXPECT_FALSE(b.input->rebind);
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::T);
  EXPECT_EQ(Label(*b.input, "Use"), "T");
  // A completed rebinding reaches the config too, not only the live binding and its label.
  EXPECT_EQ(Stored("Use"), "T");
  EXPECT_TRUE(b.input->buttonsInteractive());

  // Escape cancels.
  b.input->Rebind("Fire");
  // Escape is never taken as the new key; Fire keeps R and its label replaces the prompt.
  Press(*b.engine, KeyCode::Escape);
  EXPECT_EQ(b.input->GetInput(binding::Fire), KeyCode::R);
  EXPECT_EQ(Label(*b.input, "Fire"), "R");
}

// Mouse0 already belongs to Pickup, so the press only proposes a change. Nothing is rebound until
// Rewrite is called with the key's name kept in RewriteKeycode.
TEST(InputBindings, ADuplicateKeyRaisesTheDialogAndAcceptingClearsTheOtherBinding) {
  auto b = Make("");
  b.input->Rebind("Use");
  Press(*b.engine, KeyCode::Mouse0);
  EXPECT_TRUE(b.input->duplicateDialogShown());
  EXPECT_EQ(b.input->duplicateText, "Input key \"Mouse0\" is already defined");
  EXPECT_EQ(b.input->RewriteKeycode, "Mouse0");
  // Listening has ended although the question is open, so a further key press is not read as
  // another answer.
  EXPECT_FALSE(b.input->rebind);
  EXPECT_FALSE(b.input->buttonsInteractive());  // locked until the dialog is answered
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::E);

  // Stands in for accepting the dialog: Use takes the key and Pickup gives it up, so no key ever
  // serves two bindings.
  b.input->Rewrite(b.input->RewriteKeycode);
  EXPECT_FALSE(b.input->duplicateDialogShown());
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::Mouse0);
  EXPECT_EQ(b.input->GetInput(binding::Pickup), KeyCode::None);
  EXPECT_EQ(Label(*b.input, "Pickup"), "not bound");
  // The loser is stored as "None" instead of being removed, so its entry stays in the section.
  EXPECT_EQ(Stored("Pickup"), "None");
  EXPECT_EQ(Stored("Use"), "Mouse0");
  EXPECT_TRUE(b.input->buttonsInteractive());
}

// Fire asks for E, which Use holds; declining must restore Fire's label and unlock the rows as
// well as leave both keys alone.
TEST(InputBindings, RefusingTheDialogKeepsBothBindings) {
  auto b = Make("");
  b.input->Rebind("Fire");
  Press(*b.engine, KeyCode::E);
  ASSERT_TRUE(b.input->duplicateDialogShown());
  b.input->BackRewrite();
  EXPECT_EQ(b.input->GetInput(binding::Fire), KeyCode::R);
  EXPECT_EQ(b.input->GetInput(binding::Use), KeyCode::E);
  EXPECT_EQ(Label(*b.input, "Fire"), "R");
  EXPECT_TRUE(b.input->buttonsInteractive());
}

// Checks the real map file instead of the small one built in Make. It may hold more bindings than
// those listed here, but not fewer.
TEST(InputBindings, TheShippedInputMapListsEveryBindingWithADistinctKey) {
  auto map = InputScriptable::Load("input/InputMap.json");
  ASSERT_TRUE(map.has_value());
  std::set<std::string> names;
  std::set<KeyCode> keys;
  for (const auto& m : map->inputMap) {
    names.insert(m.InputName);
    keys.insert(m.DefaultKey);
  }
  for (const char* needed : {"Use", "Pickup", "Throw", "Fire", "Inventory", "Read", "Reload", "Flashlight", "LeanLeft",
                             "LeanRight", "Forward", "Backward", "Left", "Right", "Jump", "Run", "Crouch"}) {
    EXPECT_TRUE(names.count(needed)) << needed;
  }
  // A set drops repeats, so the sizes match only if no two bindings share a default key.
  EXPECT_EQ(keys.size(), map->inputMap.size());
  // Distinct keys alone would still allow one binding to default to None, so that is ruled out
  // separately.
  EXPECT_EQ(keys.count(KeyCode::None), 0u);
}
