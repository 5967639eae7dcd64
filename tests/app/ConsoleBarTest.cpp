// The windowed console bar in the real loop on SDL's offscreen driver: typed lines run, and the
// game sees none of the keys while the bar is open.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/WindowedRunner.h"
#include "building/SceneNames.h"
#include "platform/core/CVar.h"
#include "platform/storage/Json.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  SDL_PushEvent(&e);
}

void Press(SDL_Keycode key) {
  PushKey(key, true);
  PushKey(key, false);
}

TEST(ConsoleBar, TypedLinesRunAndTheGameIgnoresKeysWhileOpen) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string folder = testing_support::ScratchFolder();
  app::Options options;
  options.scene = scene_name::School;
  options.width = 640;
  options.height = 360;
  options.seed = 3;
  options.frames = 200;
  options.dataDir = folder + "data";
  options.dumpPath = folder + "dump.json";
  app::WindowedHooks hooks;
  hooks.beforeEvents = [](long long frame, lb::Engine&) {
    if (frame == 50) Press(SDLK_SPACE);  // closes the tutorial
    if (frame == 80) {
      PushKey(SDLK_BACKQUOTE, true);
      PushText("`");  // the key's own text is not typed
      PushKey(SDLK_BACKQUOTE, false);
      PushText("setpos 2 1.5 3 90");
      Press(SDLK_RETURN);
      PushText("god");
      Press(SDLK_RETURN);
      PushKey(SDLK_w, true);  // held while the bar is open: the player must not walk
    }
    if (frame == 120) {
      PushKey(SDLK_w, false);
      Press(SDLK_UP);      // "god" again from the history
      Press(SDLK_UP);      // then the setpos before it
      Press(SDLK_DOWN);    // and back to "god"
      Press(SDLK_RETURN);  // god toggles off
      Press(SDLK_ESCAPE);  // closes the bar; the game does not pause
    }
  };
  testing_support::FirstStart(options.dataDir);
  const int status = app::RunWindowed(options, hooks);
  // 1: no window or no GL context, which the offscreen driver on Mesa always gives.
  ASSERT_EQ(status, 0);
  std::ifstream in(options.dumpPath);
  const lb::Json state = lb::Json::parse(in, nullptr, false);
  EXPECT_NEAR(state["player"]["position"]["x"].get<float>(), 2.0f, 0.01f);
  EXPECT_NEAR(state["player"]["position"]["z"].get<float>(), 3.0f, 0.01f);
  EXPECT_NEAR(state["player"]["yaw"].get<float>(), 90.0f, 0.5f);
  EXPECT_EQ(state["game"]["isPaused"], false);
  ASSERT_NE(lb::CVarRegistry::Find("god"), nullptr);
  EXPECT_EQ(lb::CVarRegistry::Find("god")->ValueText(), "0");  // on, then off again from the history
}

}  // namespace
