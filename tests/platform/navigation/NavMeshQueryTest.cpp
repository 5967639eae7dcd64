// Bake and queries on small floors: paths and their corners, partial and invalid paths, samples,
// edges and rays, and a bake of bad or empty input.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/navigation/NavFixtures.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/TestEngine.h"

namespace {

using lb::NavMeshPath;
using lb::NavMeshPathStatus;
using lb::Vector3;

class NavMeshQueryTest : public ::testing::Test {
 protected:
  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::NavigationWorld& world = engine->Get<lb::NavigationWorld>();
};

TEST_F(NavMeshQueryTest, PathAroundWallHasCornersAtTheGapAndTheirLength) {
  const navtest::Soup soup = navtest::FloorWithWall();
  ASSERT_TRUE(world.Bake(soup.vertices, soup.indices));

  NavMeshPath path;
  ASSERT_TRUE(lb::NavMesh::CalculatePath(*engine, {5, 0, 2}, {15, 0, 2}, lb::NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(Vector3::Distance(path.corners.front(), {5, 0, 2}), 0.15f);
  EXPECT_LT(Vector3::Distance(path.corners.back(), {15, 0, 2}), 0.15f);
  // The inner corners hug the wall's end, one agent radius off it.
  for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
    EXPECT_GT(path.corners[i].z, 8.0f) << "corner " << i;
    EXPECT_LT(path.corners[i].z, 8.8f) << "corner " << i;
    EXPECT_NEAR(path.corners[i].x, 10.0f, 0.8f) << "corner " << i;
  }
  // Taut string round the wall end (~(10, 8.35)): two legs of sqrt(5^2 + 6.35^2).
  const float expected = 2.0f * std::sqrt(25.0f + 6.35f * 6.35f);
  EXPECT_NEAR(path.Length(), expected, 0.5f);
}

TEST_F(NavMeshQueryTest, UnreachableAndOffMeshTargets) {
  navtest::Soup soup = navtest::Floor();
  // A closed 4 m x 4 m room standing on the floor: its inside is an island of its own.
  soup.Box({14, 0, 3}, {18, navtest::kWallHeight, 3.2f});
  soup.Box({14, 0, 6.8f}, {18, navtest::kWallHeight, 7});
  soup.Box({14, 0, 3}, {14.2f, navtest::kWallHeight, 7});
  soup.Box({17.8f, 0, 3}, {18, navtest::kWallHeight, 7});
  ASSERT_TRUE(world.Bake(soup.vertices, soup.indices));

  NavMeshPath path;
  ASSERT_TRUE(world.CalculatePath({2, 0, 5}, {16, 0, 5}, lb::kNavMeshAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_GT(Vector3::Distance(path.corners.back(), {16, 0, 5}), 1.5f);

  // Far from any polygon: no path and no corners left over from the last query.
  EXPECT_FALSE(world.CalculatePath({2, 0, 5}, {40, 0, 5}, lb::kNavMeshAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  // An area mask that selects no area finds nothing either.
  EXPECT_FALSE(world.CalculatePath({2, 0, 5}, {6, 0, 5}, 1 << 5, path));
}

TEST_F(NavMeshQueryTest, SampleEdgeAndRay) {
  const navtest::Soup soup = navtest::FloorWithWall();
  ASSERT_TRUE(world.Bake(soup.vertices, soup.indices));

  lb::NavMeshHit hit;
  ASSERT_TRUE(lb::NavMesh::SamplePosition(*engine, {5, 0.5f, 5}, hit, 1.0f));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  EXPECT_NEAR(hit.distance, 0.5f, 0.15f);
  EXPECT_EQ(hit.mask, 1);
  EXPECT_FALSE(world.SamplePosition({5, 3.0f, 5}, hit, 1.0f));  // floor 3 m below
  EXPECT_FALSE(hit.hit);

  // Nearest edge from 1 m left of the wall: the wall side eroded by the agent radius.
  ASSERT_TRUE(world.FindClosestEdge({8.9f, 0, 4}, hit));
  EXPECT_NEAR(hit.position.x, 9.6f, 0.15f);
  EXPECT_NEAR(hit.distance, 0.7f, 0.15f);
  EXPECT_LT(hit.normal.x, -0.9f);

  // A ray along the floor into the wall stops at that edge; one past its end does not.
  ASSERT_TRUE(world.Raycast({5, 0, 4}, {15, 0, 4}, hit));
  EXPECT_NEAR(hit.position.x, 9.6f, 0.15f);
  EXPECT_FALSE(world.Raycast({5, 0, 9}, {15, 0, 9}, hit));
}

TEST_F(NavMeshQueryTest, BadOrEmptyBakeLeavesNoNavMeshAndInvalidPaths) {
  struct Case {
    const char* name;
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    lb::NavMeshBuildSettings settings;
    const char* error;
  };
  lb::NavMeshBuildSettings wideTiles;
  wideTiles.tileSize = 250;
  const navtest::Soup floor = navtest::Floor();
  const std::vector<Case> cases = {
      {"nothing", {}, {}, {}, "no triangles"},
      {"index out of range", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, {}, "index out of range"},
      {"dangling index", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 0}, {}, "multiple of three"},
      {"only a wall", {{0, 0, 0}, {0, 2, 0}, {0, 0, 4}}, {0, 1, 2}, {}, "no walkable surface"},
      {"tile too wide", floor.vertices, floor.indices, wideTiles, "255"},
  };
  for (const Case& c : cases) {
    lb::LogCapture log;
    EXPECT_FALSE(world.Bake(c.vertices, c.indices, c.settings)) << c.name;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, c.error)) << c.name;
    EXPECT_FALSE(world.hasNavMesh()) << c.name;

    NavMeshPath path;
    path.corners.push_back({1, 2, 3});
    EXPECT_FALSE(world.CalculatePath({1, 0, 1}, {3, 0, 3}, lb::kNavMeshAllAreas, path)) << c.name;
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << c.name;
    EXPECT_TRUE(path.corners.empty()) << c.name;
    lb::NavMeshHit hit;
    EXPECT_FALSE(world.SamplePosition({1, 0, 1}, hit, 5.0f)) << c.name;
  }
}

}  // namespace
