// The windowed game played through SDL events, as a keyboard-and-mouse player would, on the
// offscreen video driver: the events are pushed into the real loop (app::RunWindowed) at the top
// of a frame and go the whole way through the SDL input mapping, the cursor lock, the widgets
// and the gameplay; the state is read from the engine's own dump.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/WindowedRunner.h"
#include "building/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Json.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/WidgetWorld.h"
#include "support/game/FirstStart.h"

namespace {

constexpr int W = 640, H = 360;

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// A mouse move: `x`, `y` where the pointer ends (top-left origin), `dx`, `dy` the motion.
void PushMotion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  SDL_PushEvent(&e);
}

void PushButton(int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The centre of the widget object `name` as SDL gives mouse positions (top-left origin); false when
// it is not drawn.
bool WidgetCentre(lb::Engine& engine, const std::string& name, int& x, int& y) {
  std::vector<lb::WidgetDrawItem> items;
  engine.Get<lb::WidgetWorld>().BuildDrawList({static_cast<float>(W), static_cast<float>(H)}, items);
  for (const lb::WidgetDrawItem& item : items) {
    if (item.graphic->gameObject().name() != name) continue;
    x = static_cast<int>(item.rect.center().x);
    y = H - static_cast<int>(item.rect.center().y);
    return true;
  }
  return false;
}

// What the player does, one step after another: each waits `afterSeconds` of real time from the
// previous one, then acts in that frame (so a key's down and up land in different frames).
struct Step {
  double afterSeconds;
  std::function<void(lb::Engine&)> act;
};

class Player {
 public:
  explicit Player(std::vector<Step> steps) : steps_(std::move(steps)) {}

  void OnFrame(lb::Engine& engine) {
    const double now = engine.time().unscaledTime;
    if (next_ >= steps_.size() || now < last_ + steps_[next_].afterSeconds) return;
    last_ = now;
    steps_[next_++].act(engine);
  }
  bool finished() const { return next_ >= steps_.size(); }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  double last_ = 0.0;
};

struct Seen {
  lb::Json player;
  lb::Json game;
};

Seen Look(lb::Engine& engine) {
  const lb::Json state = engine.DumpState();
  return {state["player"], state["game"]};
}

float X(const Seen& s) { return s.player["position"]["x"].get<float>(); }
float Yaw(const Seen& s) { return s.player["yaw"].get<float>(); }
float Pitch(const Seen& s) { return s.player["pitch"].get<float>(); }

class WindowedPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    folder_ = std::filesystem::path(::testing::TempDir()) / "windowed_play";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    options_.scene = scene_name::School;
    options_.width = W;
    options_.height = H;
    options_.seed = 3;
    options_.frames = 20000;  // a safety net: the player closes the window long before
    options_.dataDir = (folder_ / "data").string();
    options_.dumpPath = (folder_ / "dump.json").string();
  }

  // Runs the game with `player` driving it; false when the window cannot open here.
  int Run(Player& player) {
    app::WindowedHooks hooks;
    hooks.beforeEvents = [&](long long, lb::Engine& engine) { player.OnFrame(engine); };
    testing_support::FirstStart(options_.dataDir);
    return app::RunWindowed(options_, hooks);
  }

  lb::Json Dump() const {
    std::ifstream in(options_.dumpPath);
    return lb::Json::parse(in, nullptr, false);
  }

  std::filesystem::path folder_;
  app::Options options_;
};

TEST_F(WindowedPlay, WalkSprintLookCrouchPauseResumeAndCloseTheWindow) {
  Seen start, walked, runFrom, ranTo, looked, crouched, stood, paused, resumed;
  double walkStart = 0, walkEnd = 0, runStart = 0, runEnd = 0;
  bool resumeShown = false;
  int rx = 0, ry = 0;
  Player player({
      // The tutorial blocks its first half second, then Space closes it.
      {0.8, [](lb::Engine&) { PushKey(SDLK_SPACE, true); }},
      {0.05, [](lb::Engine&) { PushKey(SDLK_SPACE, false); }},
      {0.3,
       [&](lb::Engine& e) {
         start = Look(e);
         walkStart = e.time().time;
         PushKey(SDLK_w, true);
       }},
      {0.6,
       [&](lb::Engine& e) {
         PushKey(SDLK_w, false);
         walked = Look(e);
         walkEnd = e.time().time;
       }},
      {0.2,
       [&](lb::Engine& e) {
         PushKey(SDLK_LSHIFT, true);
         PushKey(SDLK_w, true);
         runStart = e.time().time;
         runFrom = Look(e);
       }},
      {0.6,
       [&](lb::Engine& e) {
         PushKey(SDLK_w, false);
         PushKey(SDLK_LSHIFT, false);
         runEnd = e.time().time;
         ranTo = Look(e);
       }},
      // 150 pixels right and 100 up, in two events of one frame.
      {0.2,
       [](lb::Engine&) {
         PushMotion(W / 2, H / 2, 100, -40);
         PushMotion(W / 2, H / 2, 50, -60);
       }},
      {0.1,
       [&](lb::Engine& e) {
         looked = Look(e);
         PushKey(SDLK_c, true);
       }},
      {0.05, [](lb::Engine&) { PushKey(SDLK_c, false); }},
      {0.4,
       [&](lb::Engine& e) {
         crouched = Look(e);
         PushKey(SDLK_c, true);
       }},
      {0.05, [](lb::Engine&) { PushKey(SDLK_c, false); }},
      {0.4,
       [&](lb::Engine& e) {
         stood = Look(e);
         PushKey(SDLK_ESCAPE, true);
       }},
      {0.05, [](lb::Engine&) { PushKey(SDLK_ESCAPE, false); }},
      // Paused: the free cursor goes to the Resume button and clicks it, all in one frame, as a
      // quick hand does; that move must not turn the view in the frame the game resumes.
      {0.3,
       [&](lb::Engine& e) {
         paused = Look(e);
         resumeShown = WidgetCentre(e, "ResumeButton", rx, ry);
         PushMotion(rx, ry, 120, 80);
         PushButton(rx, ry, true);
         PushButton(rx, ry, false);
       }},
      {0.3, [&](lb::Engine& e) { resumed = Look(e); }},
      // The window's close button.
      {0.05,
       [](lb::Engine&) {
         SDL_Event e{};
         e.type = SDL_QUIT;
         SDL_PushEvent(&e);
       }},
  });
  const int status = Run(player);
  // 1: no window or no GL context, which the offscreen driver on Mesa always gives.
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(player.finished());

  // Facing +x at the start (yaw 90): W walks forward, Shift+W runs clearly faster.
  EXPECT_EQ(start.player["controllable"], true) << "the tutorial did not let go";
  const float walkSpeed = (X(walked) - X(start)) / static_cast<float>(walkEnd - walkStart);
  const float runSpeed = (X(ranTo) - X(runFrom)) / static_cast<float>(runEnd - runStart);
  EXPECT_GT(walkSpeed, 2.0f);
  EXPECT_GT(runSpeed, walkSpeed * 1.3f);
  EXPECT_NEAR(walked.player["position"]["z"].get<float>(), start.player["position"]["z"].get<float>(), 0.2f);

  // Right turns right, up looks up: 0.1 degree per pixel at the default sensitivity.
  EXPECT_NEAR(Yaw(looked) - Yaw(start), 15.0f, 0.5f);
  EXPECT_NEAR(Pitch(looked) - Pitch(start), 10.0f, 0.5f);

  EXPECT_EQ(crouched.player["state"], 1);
  EXPECT_EQ(stood.player["state"], 0);

  EXPECT_EQ(paused.game["isPaused"], true);
  EXPECT_EQ(paused.game["timeScale"], 0.0);
  ASSERT_TRUE(resumeShown) << "the pause panel's Resume button is not drawn";
  EXPECT_EQ(resumed.game["isPaused"], false) << "the click on Resume did not reach the button";
  EXPECT_EQ(resumed.game["timeScale"], 1.0);
  EXPECT_NEAR(Yaw(resumed), Yaw(looked), 0.01f) << "pointing at the menu turned the view";
  EXPECT_NEAR(Pitch(resumed), Pitch(looked), 0.01f);

  // Closing the window ends the run normally, with the dump of the last frame.
  const lb::Json dump = Dump();
  ASSERT_TRUE(dump.is_object()) << "no dump written at " << options_.dumpPath;
  EXPECT_LT(dump["frames"].get<long long>(), *options_.frames);
  EXPECT_EQ(dump["game"]["isPaused"], false);
  EXPECT_NEAR(dump["player"]["yaw"].get<float>(), Yaw(looked), 0.01f);
}

}  // namespace
