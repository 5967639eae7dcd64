// A restless bot plays the school headless; the run must stay clean: nothing logged, the player
// inside the building, on a floor, never stuck for long, and a second run with the same seed
// repeats the first exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "soak/SoakRun.h"
#include "support/TestEngine.h"

namespace {

// The checks every soak must pass, whatever its length.
void ExpectCleanRun(const soak::SoakReport& r, double seconds) {
  const std::string summary = soak::FormatSummary(r);
  ASSERT_TRUE(r.startError.empty()) << r.startError;
  EXPECT_FALSE(r.died) << summary;
  EXPECT_NEAR(r.seconds, seconds, 0.05) << summary;
  EXPECT_EQ(r.errors, 0) << summary;
  EXPECT_EQ(r.warnings, 0) << summary;
  EXPECT_TRUE(r.faults.empty()) << summary;
  EXPECT_TRUE(std::isfinite(r.finalPosition.x) && std::isfinite(r.finalPosition.y) && std::isfinite(r.finalPosition.z));
  EXPECT_LT(r.longestStuckSeconds, 20.0) << summary;
  // A restless player covers ground: well over a metre per second on average.
  EXPECT_GT(r.distance, seconds * 1.2) << summary;
  EXPECT_GE(r.rooms.size(), seconds >= 120.0 ? 4u : 1u) << summary;
  // The stalker hunts through the run (the bot dismisses the tutorial at once) and never stalls.
  ASSERT_TRUE(r.stalker.present) << summary;
  EXPECT_GT(r.stalker.activeSeconds, seconds - 10.0) << summary;
  EXPECT_LT(r.stalker.longestStuckSeconds, 10.0) << summary;
}

TEST(Soak, FourMinutesOfRestlessPlayStayCleanAndRepeatExactly) {
  constexpr double kSeconds = 240.0;
  const std::string folder = testing_support::ScratchFolder();
  soak::SoakOptions options;
  options.seed = 11;
  options.seconds = kSeconds;
  options.dataDir = folder + "first";
  options.keepScript = true;
  const soak::SoakReport r = soak::RunSoak(options);
  ExpectCleanRun(r, kSeconds);
  // The bot went where the movement features are, not only along the halls.
  for (const char* feature :
       {"crouched", "prone", "ladder", "water area", "basement", "locker", "LowPassage", "CrawlTunnel"}) {
    EXPECT_TRUE(r.features.count(feature)) << feature << "\n" << soak::FormatSummary(r);
  }
  // A2's door stands closed: the bot got in by opening it, as a player does.
  EXPECT_GT(r.bot.doorsOpened, 0) << soak::FormatSummary(r);
  EXPECT_TRUE(r.rooms.count("A2")) << soak::FormatSummary(r);

  // Same seed, same input, same frames: the second run ends on the same spot, with the same input.
  options.dataDir = folder + "second";
  const soak::SoakReport again = soak::RunSoak(options);
  EXPECT_EQ(again.script, r.script);
  EXPECT_EQ(again.finalPosition.x, r.finalPosition.x);
  EXPECT_EQ(again.finalPosition.y, r.finalPosition.y);
  EXPECT_EQ(again.finalPosition.z, r.finalPosition.z);
}

// The long soak, run by tools/soak: LASTBELL_SOAK_SECONDS (default 1200), LASTBELL_SOAK_SEED
// (default 1), LASTBELL_SOAK_SCRIPT (optional file for the bot's input as a --script file).
TEST(Soak, DISABLED_Long) {
  const char* secondsText = std::getenv("LASTBELL_SOAK_SECONDS");
  const char* seedText = std::getenv("LASTBELL_SOAK_SEED");
  const char* scriptPath = std::getenv("LASTBELL_SOAK_SCRIPT");
  soak::SoakOptions options;
  options.seconds = secondsText ? std::atof(secondsText) : 1200.0;
  options.seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 1u;
  options.dataDir = testing_support::ScratchFolder() + "soak-data";
  if (scriptPath) options.scriptPath = scriptPath;
  const soak::SoakReport r = soak::RunSoak(options);
  std::printf("seed %u\n%s", options.seed, soak::FormatSummary(r).c_str());
  ExpectCleanRun(r, options.seconds);
}

}  // namespace
