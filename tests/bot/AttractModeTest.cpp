// The main menu left alone: after a minute the bot plays the school; a touch brings the menu back
// and the wait starts again.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "bot/AttractMode.h"
#include "content/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

namespace {

// Steps a real engine from the menu with a simulated clock and tells AttractMode on each frame
// whether someone is there. BeforeStep and AfterStep bracket every engine step, and the scene
// changes show when a showing begins and ends.
TEST(AttractMode, AMinuteIdleInTheMenuPlaysTheSchoolUntilSomeoneTouchesAControl) {
  app::Options options;
  options.headless = true;
  options.seed = 2;
  options.dataDir = testing_support::ScratchFolder() + "data";
  options.scene = content::DefaultWindowedScene();
  std::string error;
  std::unique_ptr<lb::Engine> engine = app::CreateGameEngine(options, error);
  ASSERT_TRUE(engine) << error;
  const std::string menu = options.scene;
  ASSERT_TRUE(engine->scenes().LoadSceneNow(menu));
  bot::AttractMode attract(*engine, menu, content::DefaultHeadlessScene(), 2);

  constexpr double kFrame = 1.0 / 30.0;
  double now = 0.0;
  auto step = [&](double seconds, bool someoneThere) {
    // A length of kFrame runs exactly one frame, which is how a single touch is played.
    for (const double end = now + seconds; now < end; now += kFrame) {
      attract.BeforeStep(now, someoneThere);
      engine->Step(static_cast<float>(kFrame));
      attract.AfterStep(now + kFrame, kFrame);
    }
  };
  // Someone in the menu now and then: no showing.
  for (int i = 0; i < 3; ++i) {
    // Three waits of 40 s make 120 s, so a showing would start here if a touch did not reset the
    // wait.
    step(40.0, false);
    step(kFrame, true);
  }
  EXPECT_FALSE(attract.playing());
  EXPECT_EQ(engine->scenes().activeSceneName(), menu);

  step(61.0, false);
  ASSERT_TRUE(attract.playing());
  EXPECT_EQ(engine->scenes().activeSceneName(), content::DefaultHeadlessScene());
  const PlayerController* player = engine->FindObjectOfType<PlayerController>();
  ASSERT_TRUE(player);
  const lb::Vector3 start = player->transform().position();
  step(15.0, false);
  // The player is looked up again instead of using the earlier pointer, which would dangle if the
  // scene had been reloaded meanwhile.
  EXPECT_GT(lb::Vector3::Distance(engine->FindObjectOfType<PlayerController>()->transform().position(), start), 3.0f)
      << "the bot does not play";

  step(kFrame, true);
  EXPECT_FALSE(attract.playing());
  EXPECT_EQ(engine->scenes().activeSceneName(), menu);
  EXPECT_EQ(attract.showings(), 1);
}

}  // namespace
