// The shipped input map against real config files: a partial or misspelt "Input" section is
// repaired with one warning and written back whole, and the live bindings drive the touch-input
// layer's named buttons and axes, gamepad buttons included, through rebinding and teardown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bindings/BindingNames.h"
#include "bindings/BindingRow.h"
#include "bindings/InputController.h"
#include "config/ConfigHandler.h"
#include "config/ConfigManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace cfg = Halvarn::Configuration;
using lb::GamepadButton;
using lb::GamepadKey;
using lb::KeyCode;

namespace {

std::string ConfigFile() { return cfg::ConfigManager::GetFolderPath(cfg::FilePath::GameDataPath) + "GameConfig.cfg"; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Bindings {
  std::unique_ptr<lb::Engine> engine;
  InputController* controller = nullptr;
  lb::Input& input() const { return engine->Get<lb::Input>(); }
  void Frame() const { testing_support::StepFrames(*engine, 1); }
};

// Writes `configText` as the config file (none when empty), then starts bindings over the shipped
// map, as the player rig does.
Bindings Start(const std::string& configText) {
  cfg::ConfigManager::WaitForWrites();
  cfg::ConfigManager::Reset();
  std::filesystem::create_directories(std::filesystem::path(ConfigFile()).parent_path());
  std::filesystem::remove(ConfigFile());
  if (!configText.empty()) std::ofstream(ConfigFile()) << configText;
  Bindings b;
  b.engine = testing_support::MakeEngine();
  b.engine->BeginSceneBuild();
  lb::GameObject* g = b.engine->CreateGameObject("Player");
  g->AddComponent<ConfigHandler>();
  b.controller = g->AddComponent<InputController>();
  b.controller->inputsContent = b.engine->CreateGameObject("Rows", &g->transform());
  b.controller->inputObject = BindingRow::CreateTemplate(*b.engine);
  b.engine->EndSceneBuild();
  b.Frame();
  cfg::ConfigManager::WaitForWrites();
  return b;
}

// The [Input] section of `text`, one "Name Key" entry per line, in file order.
std::vector<std::string> InputSection(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() == '[') {
      inside = line == "[Input]";
      continue;
    }
    if (!inside || line.empty()) continue;
    const auto quote = line.find('"');
    lines.push_back(line.substr(0, quote - 1) + " " + line.substr(quote + 1, line.rfind('"') - quote - 1));
  }
  return lines;
}

int InputWarnings(const lb::LogCapture& log) {
  int n = 0;
  for (const lb::LogEntry& e : log.Entries()) n += e.level == lb::LogLevel::Warning && e.text.rfind("Input:", 0) == 0;
  return n;
}

TEST(InputConfigRepair, PartialOrMisspeltSectionsTakeDefaultsWithOneWarningAndAreWrittenWhole) {
  struct Case {
    const char* config;
    std::vector<const char*> named;  // what the warning must say
    const char* binding;             // one binding to check afterwards
    KeyCode expected;
  };
  const Case cases[] = {
      {"[Input]\nJump \"Space\"\n", {"Forward (missing)", "Pause (missing)"}, "Forward", KeyCode::W},
      {"[Input]\nForward \"w\"\nJump \"Space\"\n", {"Forward (\"w\" is not a key name)"}, "Forward", KeyCode::W},
      {"[Game]\nVolume \"0.5\"\n[Input]\nSprint \"V\"\nRun \"V\"\n",
       {"Sprint (not a binding of the map, removed)", "Crouch (missing)"},
       "Run",
       KeyCode::V},
      // The default of a missing binding is already taken: it stays unbound rather than doubled.
      {"[Input]\nRun \"R\"\n", {"Fire (missing; its default R is Run's key, left None)"}, "Fire", KeyCode::None},
  };
  for (const Case& c : cases) {
    lb::LogCapture log;
    auto b = Start(c.config);
    EXPECT_EQ(InputWarnings(log), 1) << c.config;
    for (const char* part : c.named) EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, part)) << part;
    EXPECT_EQ(b.controller->GetInput(c.binding), c.expected) << c.config;

    // The file now holds every binding of the map, in map order, and nothing else.
    const auto map = InputScriptable::Load("input/InputMap.json");
    ASSERT_TRUE(map.has_value());
    std::vector<std::string> expected;
    for (const InputMap& binding : b.controller->InputsList)
      expected.push_back(binding.Input + " " + std::string(lb::KeyCodeName(binding.Key)));
    const std::string written = ReadFile(ConfigFile());
    EXPECT_EQ(InputSection(written), expected) << written;
    EXPECT_EQ(expected.size(), map->inputMap.size());
    if (std::string(c.config).find("Volume") != std::string::npos) {
      EXPECT_NE(written.find("Volume \"0.5\""), std::string::npos) << "other sections are kept";
    }

    // The repaired file starts cleanly next time.
    lb::LogCapture again;
    auto next = Start(written);
    EXPECT_EQ(InputWarnings(again), 0) << written;
    EXPECT_EQ(next.controller->GetInput(c.binding), c.expected);
  }
}

TEST(InputRouting, ReboundRunCrouchAndForwardKeysDriveTheTouchNames) {
  auto b = Start("");
  lb::Input& input = b.input();
  input.SetKeyState(KeyCode::LeftShift, true);
  input.SetKeyState(KeyCode::W, true);
  b.Frame();
  EXPECT_TRUE(input.GetButton(input_button::Sprint));
  EXPECT_FLOAT_EQ(input.GetAxis(input_axis::Vertical), 1.0f);

  // Rebind Run to V and Forward to I, as the controls page does.
  for (auto [binding, key] : {std::pair{"Run", KeyCode::V}, std::pair{"Forward", KeyCode::I}}) {
    b.controller->Rebind(binding);
    input.TapKey(key);
    testing_support::StepFrames(*b.engine, 2);
    ASSERT_EQ(b.controller->GetInput(binding), key);
  }
  b.Frame();
  EXPECT_FALSE(input.GetButton(input_button::Sprint)) << "Left Shift no longer runs";
  EXPECT_FLOAT_EQ(input.GetAxis(input_axis::Vertical), 0.0f) << "W no longer walks";
  EXPECT_FLOAT_EQ(input.GetAxis(input_axis::Horizontal), 0.0f);
  input.SetKeyState(KeyCode::V, true);
  input.SetKeyState(KeyCode::I, true);
  b.Frame();
  EXPECT_TRUE(input.GetButton(input_button::Sprint));
  EXPECT_FLOAT_EQ(input.GetAxis(input_axis::Vertical), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis(input_axis::Horizontal), 0.0f);

  // Crouch is a release: the bound key's release reads as the touch button's.
  input.SetKeyState(KeyCode::C, true);
  b.Frame();
  input.SetKeyState(KeyCode::C, false);
  b.Frame();
  EXPECT_TRUE(input.GetButtonUp(input_button::Crouch));

  // The controller gone, its routes go with it.
  b.engine->DestroyImmediate(&b.controller->gameObject());
  b.Frame();
  EXPECT_FALSE(input.GetButton(input_button::Sprint));
  EXPECT_TRUE(input.routing().empty());
}

TEST(InputRouting, GamepadButtonsStandForTheirBindingsWhateverKeyTheyHold) {
  auto b = Start("");
  lb::Input& input = b.input();
  struct Case {
    GamepadButton button;
    const char* binding;
    const char* touchButton;  // also pressed, or null
  };
  const Case cases[] = {
      {GamepadButton::A, binding::Use, nullptr},
      {GamepadButton::B, binding::Crouch, input_button::Crouch},
      {GamepadButton::X, binding::Flashlight, nullptr},
      {GamepadButton::Y, binding::Inventory, nullptr},
      {GamepadButton::LeftStick, binding::Run, input_button::Sprint},
      {GamepadButton::LeftShoulder, binding::LeanLeft, input_button::QuickLeft},
      {GamepadButton::RightShoulder, binding::LeanRight, input_button::QuickRight},
      {GamepadButton::Start, binding::Pause, input_button::Pause},
  };
  for (const Case& c : cases) {
    input.SetKeyState(GamepadKey(c.button), true);
    b.Frame();
    const KeyCode key = b.controller->GetInput(c.binding);
    EXPECT_TRUE(input.GetKeyDown(key)) << c.binding;
    if (c.touchButton) {
      EXPECT_TRUE(input.GetButtonDown(c.touchButton)) << c.binding;
    }
    EXPECT_FALSE(input.GetKey(KeyCode::E) && key != KeyCode::E) << c.binding << " must not read as Use";
    input.SetKeyState(GamepadKey(c.button), false);
    b.Frame();
  }

  // The left stick moves, beside the keys.
  input.SetAxis(lb::Input::JoystickLeftX, -0.5f);
  b.Frame();
  EXPECT_FLOAT_EQ(input.GetAxis(input_axis::Horizontal), -0.5f);
  input.SetAxis(lb::Input::JoystickLeftX, 0.0f);

  // Rebinding Use to U: A now presses U, and pressing A while rebinding reads as A itself.
  b.controller->Rebind("Use");
  input.TapKey(KeyCode::U);
  testing_support::StepFrames(*b.engine, 2);
  input.SetKeyState(GamepadKey(GamepadButton::A), true);
  b.Frame();
  EXPECT_TRUE(input.GetKey(KeyCode::U));
  EXPECT_FALSE(input.GetKey(KeyCode::E));
  input.SetKeyState(GamepadKey(GamepadButton::A), false);
  b.Frame();
  b.controller->Rebind("Pickup");
  input.TapKey(GamepadKey(GamepadButton::A));
  testing_support::StepFrames(*b.engine, 2);
  EXPECT_EQ(b.controller->GetInput(binding::Pickup), GamepadKey(GamepadButton::A));
  // A is Pickup's own key now, so it no longer also stands for Use.
  input.SetKeyState(GamepadKey(GamepadButton::A), true);
  b.Frame();
  EXPECT_FALSE(input.GetKey(KeyCode::U));
}

TEST(InputMapRoutes, BadRoutesAndDoubledKeysAreRejectedNamingThePlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"inputMap":[{"InputName":"Use","DefaultKey":"E","AltKey":"Joystick9Button0"}]})", "AltKey"},
      {R"({"inputMap":[{"InputName":"Use","DefaultKey":"E"},{"InputName":"Fire","DefaultKey":"R","AltKey":"E"}]})",
       "inputMap[1] (Fire) uses the key E"},
      {R"({"inputMap":[{"InputName":"Use","DefaultKey":"E"},{"InputName":"Use","DefaultKey":"R"}]})",
       "repeats the binding name Use"},
      {R"({"inputMap":[{"InputName":"Run","DefaultKey":"R"}],"touchButtons":[{"Button":"Sprint","Input":"Walk"}]})",
       "touchButtons[0]"},
      {R"({"inputMap":[{"InputName":"Run","DefaultKey":"R"}],"touchAxes":[{"Axis":"Vertical","Positive":"Up"}]})",
       "touchAxes[0]"},
      {R"({"inputMap":[],"touchAxes":{}})", "\"touchAxes\" must be an array"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScriptable::FromJson(lb::Json::parse(c.json), error).has_value()) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
