// Faults the soak bot ran into in the school, each pinned in the real level: a climber out of the
// basement goes up the ladder, and a dead player's frames leave the log quiet.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "bindings/BindingNames.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "player/HealthManager.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

struct School {
  std::unique_ptr<lb::Engine> engine;
  PlayerController* player = nullptr;
};

// The school after the tutorial is dismissed, with the player free to move.
School StartSchool() {
  app::Options options;
  options.headless = true;
  options.seed = 5;
  options.dataDir = testing_support::ScratchFolder() + "data";
  testing_support::FirstStart(options.dataDir);
  School s;
  std::string error;
  s.engine = app::CreateGameEngine(options, error);
  EXPECT_TRUE(s.engine) << error;
  EXPECT_TRUE(s.engine->scenes().LoadSceneNow(app::StartScene(options)));
  lb::Input& input = s.engine->Get<lb::Input>();
  testing_support::StepSeconds(*s.engine, 0.7f);
  input.SetKeyState(lb::KeyCode::Space, true);
  testing_support::StepFrames(*s.engine, 1);
  input.SetKeyState(lb::KeyCode::Space, false);
  testing_support::StepFrames(*s.engine, 2);
  s.player = s.engine->FindObjectOfType<PlayerController>();
  EXPECT_TRUE(s.player && s.player->controllable);
  return s;
}

TEST(SchoolFaults, HoldingForwardOnTheBasementLadderClimbsOutOfTheShaft) {
  lb::LogCapture quiet;
  School s = StartSchool();
  ASSERT_TRUE(s.player);
  // At the foot of the ladder in the basement, facing its rungs (yaw 0) and looking up a little.
  s.player->transform().SetPosition({57.5f, -9.0f + 1.0f, 3.2f});
  MouseLook* look = s.engine->FindObjectOfType<MouseLook>();
  ASSERT_TRUE(look);
  look->SetRotation({look->rotationX - s.player->transform().eulerAngles().y, 20.0f});
  testing_support::StepFrames(*s.engine, 2);
  lb::Input& input = s.engine->Get<lb::Input>();
  input.SetAxis(input_axis::Vertical, 1.0f);
  // 9.2 m of ladder at 1.5 m/s, then a step onto the hall floor.
  testing_support::StepSeconds(*s.engine, 9.0f);
  input.SetAxis(input_axis::Vertical, 0.0f);
  testing_support::StepSeconds(*s.engine, 1.0f);
  const lb::Vector3 p = s.player->transform().position();
  EXPECT_GT(p.y - 1.0f, -0.3f) << "feet still in the shaft or basement at " << p.x << ", " << p.y << ", " << p.z;
  EXPECT_GT(p.z, 3.9f) << "out over the hall floor, north of the shaft";
}

TEST(SchoolFaults, ADeadPlayerWhoseControllerIsOffLogsNothingPerFrame) {
  School s = StartSchool();
  ASSERT_TRUE(s.player);
  HealthManager* health = s.engine->FindObjectOfType<HealthManager>();
  ASSERT_TRUE(health);
  lb::LogCapture capture;
  health->ApplyDamage(500.0f);
  s.engine->Get<lb::Input>().SetAxis(input_axis::Vertical, 1.0f);
  testing_support::StepSeconds(*s.engine, 2.0f);
  EXPECT_TRUE(health->isDead);
  EXPECT_EQ(capture.Count(lb::LogLevel::Warning), 0);
  EXPECT_EQ(capture.Count(lb::LogLevel::Error), 0);
}

}  // namespace
