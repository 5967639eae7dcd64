// A controller through the SDL front end and the shipped bindings: each button stands for its
// binding's key (the right shoulder leans right, it does not use), the left stick moves, and a
// controller unplugged with a button held lets go. Uses SDL's virtual controller, so no device is
// needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "bindings/BindingNames.h"
#include "bindings/BindingRow.h"
#include "bindings/InputController.h"
#include "config/ConfigHandler.h"
#include "config/ConfigManager.h"
#include "frontend/SdlInput.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace cfg = Halvarn::Configuration;
using lb::KeyCode;

namespace {

class GamepadBindings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    // The defaults of the shipped map, from a config file that does not exist yet.
    cfg::ConfigManager::WaitForWrites();
    cfg::ConfigManager::Reset();
    std::filesystem::remove(cfg::ConfigManager::GetFolderPath(cfg::FilePath::GameDataPath) + "GameConfig.cfg");
    engine_ = testing_support::MakeEngine();
    engine_->BeginSceneBuild();
    lb::GameObject* player = engine_->CreateGameObject("Player");
    player->AddComponent<ConfigHandler>();
    bindings_ = player->AddComponent<InputController>();
    bindings_->inputsContent = engine_->CreateGameObject("Rows", &player->transform());
    bindings_->inputObject = BindingRow::CreateTemplate(*engine_);
    engine_->EndSceneBuild();
    sdl_.OpenControllers();
    ASSERT_TRUE(sdl_.hasController());
    joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    ASSERT_NE(joystick_, nullptr);
    Frame();
  }
  void TearDown() override {
    engine_.reset();
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // SDL's events of this frame into the input layer, then one engine frame.
  void Frame() {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl_.Handle(e, input(), 1280, 720);
    sdl_.WriteAxes(input(), 1.0f / 60.0f);
    testing_support::StepFrames(*engine_, 1);
  }
  lb::Input& input() { return engine_->Get<lb::Input>(); }

  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  std::unique_ptr<lb::Engine> engine_;
  InputController* bindings_ = nullptr;
  lb::frontend::SdlInput sdl_;
};

TEST_F(GamepadBindings, EachButtonPressesItsBindingsKeyAndNoOther) {
  struct Case {
    SDL_GameControllerButton button;
    const char* binding;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, "Use"},
      {SDL_CONTROLLER_BUTTON_B, "Crouch"},
      {SDL_CONTROLLER_BUTTON_X, "Flashlight"},
      {SDL_CONTROLLER_BUTTON_Y, "Inventory"},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Run"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeanLeft"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "LeanRight"},
      {SDL_CONTROLLER_BUTTON_START, "Pause"},
  };
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualButton(joystick_, c.button, SDL_PRESSED);
    Frame();
    for (const InputMap& b : bindings_->InputsList) {
      EXPECT_EQ(input().GetKey(b.Key), b.Input == c.binding) << "button " << c.button << ", binding " << b.Input;
    }
    SDL_JoystickSetVirtualButton(joystick_, c.button, SDL_RELEASED);
    Frame();
    EXPECT_TRUE(input().GetKeyUp(bindings_->GetInput(c.binding))) << c.binding;
  }
  // The right shoulder also answers the quick-time event's right button, the start button pauses.
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
  Frame();
  EXPECT_TRUE(input().GetButtonDown(input_button::QuickRight));
  EXPECT_TRUE(input().GetButtonDown(input_button::Pause));
  EXPECT_TRUE(input().GetKey(lb::GamepadKey(lb::GamepadButton::RightShoulder, 1))) << "the first controller's own code";
}

TEST_F(GamepadBindings, TheLeftStickMovesAndUnpluggingLetsGo) {
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away: forward
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Frame();
  EXPECT_NEAR(input().GetAxis(input_axis::Vertical), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(input().GetAxis(input_axis::Horizontal), 0.0f);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, 2000);  // inside the dead zone
  Frame();
  EXPECT_FLOAT_EQ(input().GetAxis(input_axis::Vertical), 0.0f);

  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_PRESSED);
  Frame();
  ASSERT_TRUE(input().GetButton(input_button::Sprint));
  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  Frame();
  EXPECT_FALSE(input().GetButton(input_button::Sprint));
  EXPECT_FALSE(sdl_.hasController());
}

}  // namespace
