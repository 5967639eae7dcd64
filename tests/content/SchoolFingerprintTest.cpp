// The school scene built from the authored layout, compared with the fingerprint recorded in
// tests/content/golden/school_scene.txt (see SceneFingerprint.h for what it holds). Any change to
// what the builder makes, or to the order it makes it in, shows up here as the first line that
// differs.
//
// When the school is meant to change (a new kind of world object, a moved wall, an edited layout
// file), refresh the record on purpose and review its diff before committing it:
//   LASTBELL_UPDATE_GOLDEN=1 build/tests/test_content --gtest_filter='SchoolFingerprintTest.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SceneFingerprint.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

const std::string kGoldenPath = std::string(LASTBELL_SOURCE_DIR) + "/tests/content/golden/school_scene.txt";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The builder's own output: fingerprinted before the scene build ends, so no component has woken
// and changed what it was given. The baked navmesh's size follows once the build has ended.
std::string BuildAndFingerprint(const content::SchoolBuildOptions& options) {
  auto layout = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset)).layout;
  if (!layout) return "no layout";
  // The record was taken from a build without the game's sound clips, so it is built without
  // them: the level's sources and ambience zones then say, each once, that their clip is missing.
  testing_support::FirstStart();
  auto engine = testing_support::MakeEngine();
  lb::LogCapture capture;
  engine->BeginSceneBuild();
  content::BuildSchool(*engine, *layout, options);
  std::string text = testing_support::SceneFingerprint(*engine);
  engine->EndSceneBuild();
  testing_support::StepFrames(*engine, 1);
  for (const lb::LogEntry& e : capture.Entries()) {
    const bool missingClip =
        e.text.rfind("Audio clip not found: ", 0) == 0 || e.text.find(": no sound named ") != std::string::npos;
    EXPECT_TRUE(e.level != lb::LogLevel::Error || missingClip) << e.text;
  }
  auto& navigation = engine->Get<lb::NavigationWorld>();
  text += "navmesh polygons=" + std::to_string(navigation.hasNavMesh() ? navigation.polygonCount() : -1) + "\n";
  return text;
}

// Line number (from 1) and both lines where two texts first differ; empty when they are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string le, la;
  for (int line = 1;; ++line) {
    const bool moreE = static_cast<bool>(std::getline(e, le));
    const bool moreA = static_cast<bool>(std::getline(a, la));
    if (!moreE && !moreA) return "";
    if (!moreE) le = "<end>";
    if (!moreA) la = "<end>";
    if (le != la) {
      std::string difference = "line " + std::to_string(line);
      difference.append("\n  recorded: ").append(le).append("\n  built:    ").append(la);
      return difference;
    }
  }
}

TEST(SchoolFingerprintTest, BuiltSchoolMatchesTheRecordedScene) {
  const std::string built = BuildAndFingerprint({false, false});
  ASSERT_NE(built, "no layout");
  const char* update = std::getenv("LASTBELL_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(kGoldenPath, std::ios::binary) << built;
    GTEST_SKIP() << "recorded " << kGoldenPath;
  }
  const std::string recorded = ReadFile(kGoldenPath);
  ASSERT_FALSE(recorded.empty()) << "no record at " << kGoldenPath;
  const std::string difference = FirstDifference(recorded, built);
  if (!difference.empty()) {
    const std::string copy = testing_support::ScratchFolder() + "school_scene.txt";
    std::ofstream(copy, std::ios::binary) << built;
    FAIL() << "the built school differs from " << kGoldenPath << " at " << difference
           << "\nfull text of this build: " << copy;
  }
}

// The game manager and the player come after the whole school, as their own roots: the school's
// objects are the same, in the same places of the creation order, with or without them.
TEST(SchoolFingerprintTest, GameManagerAndPlayerAreAddedAfterAnUnchangedSchool) {
  const std::string bare = BuildAndFingerprint({false, false});
  const std::string full = BuildAndFingerprint({});
  const std::string firstObject = "\n0 School ";
  ASSERT_NE(bare.find(firstObject), std::string::npos);
  ASSERT_NE(full.find(firstObject), std::string::npos);
  // Every object line of the bare build, and the components under each, recur unchanged.
  const std::string bareObjects =
      bare.substr(bare.find(firstObject), bare.find("\nmaterial ") - bare.find(firstObject));
  EXPECT_EQ(full.find(bareObjects), full.find(firstObject));
  const size_t next = full.find(firstObject) + bareObjects.size();
  EXPECT_NE(full.find(" GAMEMANAGER parent=none", next), std::string::npos);
}

}  // namespace
