// The school's markers where her paths reach them: the built school has none she cannot walk to
// (hall D's end waypoints stand clear of the elevator shaft), and a marker placed where no path
// reaches is moved onto the floor or removed, with one error naming it.
#include <gtest/gtest.h>

#include <string>

#include "StalkerSchoolScene.h"
#include "building/Waypoint.h"
#include "content/school/MarkerReach.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using lb::Vector3;

// The elevator shaft's open top at the east end of hall D (x 56..59, z 1..4).
bool InShaft(const Vector3& p) { return p.x > 56.0f && p.x < 59.0f && p.z > 1.0f && p.z < 4.0f && p.y > -1.0f; }

TEST(SchoolMarkers, EveryBuiltMarkerIsReachedAndNoneStandsOverTheShaft) {
  lb::LogCapture log;
  stalker_test::School s;
  ASSERT_TRUE(s.ready());
  EXPECT_FALSE(log.ContainsSubstring(lb::LogLevel::Error, "MarkerReach")) << "the layout's own markers all reach";
  auto& navigation = s.engine->Get<lb::NavigationWorld>();
  const Vector3 from = s.she->transform().position();
  int hallD = 0;
  for (const Waypoint* w : s.engine->FindObjectsOfType<Waypoint>()) {
    const Vector3 at = w->transform().position();
    EXPECT_FALSE(InShaft(at)) << w->gameObject().name();
    EXPECT_TRUE(content::MarkerReach::Reaches(navigation, from, at)) << w->gameObject().name();
    if (w->gameObject().name() == "Waypoint D" && at.x > 54.0f) ++hallD;
  }
  EXPECT_EQ(hallD, 2) << "hall D's east end keeps both its waypoints";
}

TEST(SchoolMarkers, AMarkerNoPathReachesIsMovedOrRemovedWithOneError) {
  struct Case {
    Vector3 at;
    bool movable;  // a floor point that a path reaches lies within 3 m
  };
  for (const Case c : {Case{{57.5f, 0.0f, 2.5f}, true}, Case{{120.0f, 0.0f, 120.0f}, false}}) {
    stalker_test::School s;
    ASSERT_TRUE(s.ready());
    lb::GameObject* marker = s.engine->CreateGameObject("Waypoint Test");
    marker->transform().SetPosition(c.at);
    marker->AddComponent<Waypoint>();
    lb::LogCapture log;
    auto* check = s.engine->CreateGameObject("Check")->AddComponent<content::MarkerReach>();
    check->from = s.she->transform().position();
    s.Step(0.05f);
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "MarkerReach: markers no path reaches"));
    if (c.movable) {
      ASSERT_EQ(check->moved.size(), 1u);
      const Vector3 now = marker->transform().position();
      EXPECT_FALSE(InShaft(now));
      EXPECT_TRUE(content::MarkerReach::Reaches(s.engine->Get<lb::NavigationWorld>(), check->from, now));
    } else {
      ASSERT_EQ(check->removed.size(), 1u);
      EXPECT_TRUE(s.engine->FindObjectsOfType<Waypoint>().size() > 0);
      for (const Waypoint* w : s.engine->FindObjectsOfType<Waypoint>())
        EXPECT_NE(w->gameObject().name(), "Waypoint Test");
    }
  }
}

}  // namespace
