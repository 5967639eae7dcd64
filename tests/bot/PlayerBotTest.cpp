// The player bot plays the real school headless: a seed repeats its run and its recording, a
// recording replayed ends the same way, its quick-time answer alternates at a human rate and
// frees the player, and with the locked rooms open it reads the boards, types the code and
// leaves through the exit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "bindings/BindingNames.h"
#include "bot/BotSession.h"
#include "bot/PlayerBot.h"
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "game/DoorAndKeyManager.h"
#include "game/Drevn_GameManager.h"
#include "platform/core/Console.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Json.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraController.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"
#include "world/DynamicObject.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The dump's playtest report without its wall-clock part.
lb::Json Playtest(const std::string& dumpPath) {
  lb::Json state = lb::Json::parse(ReadFile(dumpPath), nullptr, false);
  if (!state.is_object() || !state.contains("playtest")) return lb::Json();
  lb::Json report = state["playtest"];
  report.erase("timing");
  return report;
}

// The report's error lines.
std::vector<std::string> ErrorLines(const lb::Json& report) {
  std::vector<std::string> found;
  for (const lb::Json& line : report["logLines"]) {
    const std::string text = line.get<std::string>();
    if (text.rfind("error:", 0) == 0) found.push_back(text);
  }
  return found;
}

int RunGame(const std::vector<std::string>& args) {
  const app::ParseResult parsed = app::ParseCommandLine(args);
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  if (!parsed.error.empty()) return -1;
  testing_support::FirstStart(parsed.options.dataDir);
  return app::RunHeadless(parsed.options);
}

TEST(PlayerBot, ASeedRepeatsItsInputAndItsEndAndTheRecordingReplaysToThatEnd) {
  const std::string dir = testing_support::ScratchFolder();
  const std::string data = dir + "data";
  ASSERT_EQ(RunGame({"--headless", "--seconds", "1", "--data-dir", data}), 0);  // a player who has started once
  auto play = [&](const std::string& name) {
    return RunGame({"--headless", "--bot", "--seed", "7", "--seconds", "150", "--data-dir", data, "--record",
                    dir + name + ".txt", "--dump", dir + name + ".json"});
  };
  ASSERT_EQ(play("first"), 0);
  ASSERT_EQ(play("second"), 0);
  const std::string recording = ReadFile(dir + "first.txt");
  EXPECT_GT(std::count(recording.begin(), recording.end(), '\n'), 200) << "the bot hardly played";
  EXPECT_EQ(recording, ReadFile(dir + "second.txt"));
  lb::Json first = Playtest(dir + "first.json");
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first, Playtest(dir + "second.json"));
  EXPECT_TRUE(ErrorLines(first).empty()) << first.dump(1);

  ASSERT_EQ(RunGame({"--headless", "--replay", dir + "first.txt", "--seed", "7", "--seconds", "150", "--data-dir", data,
                     "--dump", dir + "replay.json"}),
            0);
  lb::Json replay = Playtest(dir + "replay.json");
  // The replay has no bot, so its own stuck watch sees nobody asking to move.
  first.erase("botStuck");
  replay.erase("botStuck");
  EXPECT_EQ(replay, first);
}

// A game in one engine, stepped frame by frame, for the cases that need to set the scene up.
class BotGame : public ::testing::Test {
 protected:
  void Start(unsigned seed) {
    app::Options options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = testing_support::ScratchFolder() + "data";
    testing_support::FirstStart(options.dataDir);
    std::string error;
    engine_ = app::CreateGameEngine(options, error);
    ASSERT_TRUE(engine_) << error;
    ASSERT_TRUE(engine_->scenes().LoadSceneNow(app::StartScene(options)));
    session_ = bot::BotSession::Start(*engine_, {true, seed, {}}, error);
    ASSERT_TRUE(session_) << error;
  }
  // Steps until `done` or `seconds` of run time have passed; returns the run time reached.
  template <typename Done>
  double StepUntil(double seconds, Done done) {
    for (; now_ < seconds && !done() && !session_->over(); now_ += kFrame) {
      session_->BeforeStep(now_);
      engine_->Step(static_cast<float>(kFrame));
      session_->AfterStep(now_ + kFrame, kFrame, 0.0);
    }
    return now_;
  }
  lb::Json Report() { return engine_->DumpState()["playtest"]; }

  static constexpr double kFrame = 1.0 / 60.0;
  std::unique_ptr<lb::Engine> engine_;
  std::unique_ptr<bot::BotSession> session_;
  double now_ = 0.0;
};

TEST_F(BotGame, QuickTimeTapsAlternateAtAHumanRateAndFreeThePlayer) {
  Start(3);
  StepUntil(2.0, [] { return false; });
  auto* player = engine_->FindObjectOfType<PlayerController>();
  ASSERT_TRUE(player && Drevn_GameManager::instance);
  // Her stab: the player is held and the escape runs.
  player->attacked = true;
  Drevn_GameManager::instance->StartQuickTimeEvents();
  const double held = now_;
  StepUntil(held + 10.0, [&] { return !player->attacked; });
  EXPECT_FALSE(player->attacked) << "the taps did not free the player";
  EXPECT_GT(Drevn_GameManager::instance->numberOfTimeQuickClicked, 10);

  const bot::PlayerBot& bot = *session_->player();
  const std::vector<double>& times = bot.quickTapTimes();
  const std::vector<std::string>& sides = bot.quickTapSides();
  ASSERT_GE(times.size(), 11u);
  EXPECT_EQ(sides.front(), input_button::QuickLeft);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_NE(sides[i], sides[i - 1]) << "tap " << i;
    const double gap = times[i] - times[i - 1];
    // Frames are 1/60 s, so a gap is rounded up to the next frame.
    EXPECT_GE(gap, 1.0 / 8.0 - 1e-6) << "tap " << i;
    EXPECT_LE(gap, 1.0 / 5.0 + kFrame) << "tap " << i;
  }
  const double rate = static_cast<double>(times.size() - 1) / (times.back() - times.front());
  EXPECT_GE(rate, 5.0);
  EXPECT_LE(rate, 8.0);
}

TEST_F(BotGame, WithTheLockedRoomsOpenItReadsTheBoardsTypesTheCodeAndLeaves) {
  Start(11);
  StepUntil(2.0, [] { return false; });  // past the tutorial, which switches her on
  // The keys need the inventory; here the test opens the four locked rooms itself.
  ASSERT_TRUE(DoorAndKeyManager::instance);
  for (const lb::Ref<AIRoom>& room : DoorAndKeyManager::instance->roomsSelected) {
    ASSERT_TRUE(room && !room->door.empty() && room->door[0]->dynamicObj);
    engine_->Get<lb::Console>().Execute("door \"" + room->door[0]->dynamicObj->gameObject().name() + "\" unlock");
  }
  // And she waits in the basement, out of the way.
  engine_->Get<lb::Console>().Execute("stalker setpos 52 -9 5");
  engine_->Get<lb::Console>().Execute("stalker off");
  StepUntil(600.0, [] { return false; });
  const lb::Json report = Report();
  const bot::PlayerBotCounters& c = session_->player()->counters();
  EXPECT_EQ(report["outcome"], "escaped") << report.dump(1);
  EXPECT_GE(c.boardsRead, 4);
  EXPECT_GE(c.codesEntered, 1);
  EXPECT_TRUE(ErrorLines(report).empty()) << report.dump(1);
}

// Seed 110: she comes up on the bot in the first minute and it freezes, crouched and staring up
// at her face; a player caught so gets the neck break, with her threat before it.
TEST_F(BotGame, AFrozenBotStaringUpAtHerHasItsNeckBrokenAfterHerThreat) {
  Start(110);
  StepUntil(120.0, [] { return false; });
  const lb::Json report = Report();
  EXPECT_GE(session_->player()->counters().cowers, 1);
  EXPECT_EQ(report["outcome"], "died") << report.dump(1);
  EXPECT_EQ(report["deathCause"], "neckBreak") << report.dump(1);
  EXPECT_GE(report["voiceSpoken"].value("IWillKillYou", 0), 1) << report.dump(1);
}

}  // namespace
