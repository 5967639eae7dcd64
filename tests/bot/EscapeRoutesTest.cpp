// Where the bot runs from her: the clearance of a walk from her, the score of a flight, and the
// choice made on the real school's navmesh (along the halls, not past her; past her at arm's
// length only when she stands in the only way out).
#include <gtest/gtest.h>

#include <cmath>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "bot/BotGeometry.h"
#include "bot/EscapeRoutes.h"
#include "content/SchoolLayout.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMesh.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

using lb::Vector3;

TEST(PathClearance, IsTheNearestPassOfTheWalkLeavingOutItsStart) {
  // East along z = 0, then north along x = 10.
  const std::vector<Vector3> walk{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  EXPECT_FLOAT_EQ(bot::PathClearance(walk, {5, 0, 2}, 0.0f), 2.0f);               // beside the first leg
  EXPECT_FLOAT_EQ(bot::PathClearance(walk, {13, 0, 6}, 0.0f), 3.0f);              // beside the second leg
  EXPECT_FLOAT_EQ(bot::PathClearance(walk, {12, 0, -2}, 0.0f), std::sqrt(8.0f));  // off the corner
  // She stands where the walk starts: once the first metres are left out, the walk is as
  // clear of her as it gets away from her.
  EXPECT_FLOAT_EQ(bot::PathClearance(walk, {0, 0, 0}, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(bot::PathClearance(walk, {0, 0, 0}, 4.0f), 4.0f);
  // Skipping more than the first leg leaves only the second.
  EXPECT_FLOAT_EQ(bot::PathClearance(walk, {5, 0, 1}, 12.0f), std::sqrt(25.0f + 1.0f));
  EXPECT_GT(bot::PathClearance({{1, 0, 1}}, {1, 0, 1}, 0.0f), 1e8f);
}

TEST(ScoreEscape, RefusesWaysPastHerUnlessCorneredAndPrefersFarHiddenEnds) {
  struct Case {
    const char* what;
    bot::EscapeCandidate c;
    bool cornered;
    bool accepted;
  };
  const Case cases[] = {
      {"clear of her, far end", {20, 15, 7, 10, false}, false, true},
      {"passes her closer than she is now", {20, 15, 3, 10, false}, false, false},
      {"she is close, the way keeps 6 m off", {20, 15, 6, 3, false}, false, true},
      {"ends near her", {6, 10, 5, 10, false}, false, false},
      {"too long a run", {30, 60, 10, 10, false}, false, false},
      {"cornered: dodges past at a metre", {20, 15, 1, 3, false}, true, true},
      {"cornered: runs into her", {20, 15, 0.3f, 3, false}, true, false},
  };
  for (const Case& k : cases) EXPECT_EQ(bot::ScoreEscape(k.c, k.cornered) > bot::kNoEscape, k.accepted) << k.what;

  const bot::EscapeCandidate seen{20, 15, 7, 10, false};
  bot::EscapeCandidate hidden = seen;
  hidden.hidden = true;
  EXPECT_GT(bot::ScoreEscape(hidden, false), bot::ScoreEscape(seen, false));
  bot::EscapeCandidate farther = seen;
  farther.herToEnd = 30;
  EXPECT_GT(bot::ScoreEscape(farther, false), bot::ScoreEscape(seen, false));
  bot::EscapeCandidate wider = seen;
  wider.clearance = 2.0f;
  bot::EscapeCandidate narrow = seen;
  narrow.clearance = 1.0f;
  EXPECT_GT(bot::ScoreEscape(wider, true), bot::ScoreEscape(narrow, true));
}

class EscapeRoutesInTheSchool : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Options options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = testing_support::ScratchFolder() + "data";
    testing_support::FirstStart(options.dataDir);
    std::string error;
    engine_ = app::CreateGameEngine(options, error);
    ASSERT_TRUE(engine_) << error;
    ASSERT_TRUE(engine_->scenes().LoadSceneNow(app::StartScene(options)));
    for (int frame = 0; frame < 30; ++frame) engine_->Step(1.0f / 60.0f);  // the navmesh is baked
    layout_ = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset)).layout;
    ASSERT_TRUE(layout_);
  }
  // The way the player would run to `spot` from `here` (the player's root is a metre up).
  float Clearance(const Vector3& here, const Vector3& spot, const Vector3& her) {
    lb::NavMeshPath path;
    EXPECT_TRUE(lb::NavMesh::CalculatePath(*engine_, here - Vector3{0, 1, 0}, spot, lb::NavMesh::AllAreas, path));
    return bot::PathClearance(path.corners, her, 1.0f);
  }
  bool InARoom(const Vector3& p) const {
    for (const content::LayoutRoom& room : layout_->rooms)
      if (room.rect.Contains(p.x, p.z)) return true;
    return false;
  }

  std::unique_ptr<lb::Engine> engine_;
  std::shared_ptr<const content::SchoolLayout> layout_;
};

TEST_F(EscapeRoutesInTheSchool, RunsAlongTheHallsAwayFromHerAndOutOfARoomPastHer) {
  bot::EscapeRoutes routes(*layout_);
  ASSERT_FALSE(routes.spots().empty());
  for (const Vector3& s : routes.spots()) EXPECT_FALSE(InARoom(s)) << s.x << ", " << s.z;

  // In the middle hall with her 6 m to the east: west, or round a corner, never past her.
  const Vector3 here{26.0f, 1.0f, 14.0f}, her{32.0f, 0.0f, 14.0f};
  Vector3 spot;
  ASSERT_TRUE(routes.Choose(*engine_, here, her, spot));
  EXPECT_GE(bot::FlatDistance(spot, her), 8.0f);
  EXPECT_GE(Clearance(here, spot, her), 4.5f) << "to " << spot.x << ", " << spot.z;

  // At the back of room A2 (its only door in the south wall at x 16) with her between the
  // player and the door: every way out passes her, so it dodges by her rather than stay.
  const Vector3 inRoom{19.0f, 1.0f, 22.0f}, inside{20.0f, 0.0f, 18.5f};
  ASSERT_TRUE(routes.Choose(*engine_, inRoom, inside, spot));
  EXPECT_FALSE(InARoom(spot));
  EXPECT_GE(bot::FlatDistance(spot, inside), 8.0f);
}

}  // namespace
