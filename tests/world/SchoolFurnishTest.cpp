// The furnished school: rows of desks and chairs, signs by the doors, crates in storage, benches
// and lockers in the halls, pushable props as bodies, and none of it in the way of a spot the
// building model names.
#include <gtest/gtest.h>

#include <map>

#include "building/Waypoint.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "content/school/FurnitureBuilder.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

struct School {
  std::unique_ptr<lb::Engine> engine = testing_support::MakeGameEngine();
  std::shared_ptr<const content::SchoolLayout> layout;
  School() {
    auto result = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
    layout = result.layout;
    if (layout) content::BuildSchool(*engine, *layout, {false, false});
  }
  // How many set-dressing props of each name the builder made.
  std::map<std::string, int> Counts() const {
    std::map<std::string, int> counts;
    lb::GameObject* root = engine->Find(content::FurnitureBuilder::kSetDressingName);
    if (!root) return counts;
    std::vector<lb::MeshRenderer*> renderers;
    root->GetComponentsInChildren(renderers, true);
    for (const lb::MeshRenderer* r : renderers) ++counts[r->gameObject().name()];
    return counts;
  }
};

TEST(SchoolFurnish, EveryKindOfPropIsThereInBelievableNumbers) {
  School s;
  ASSERT_NE(s.layout, nullptr);
  auto counts = s.Counts();
  int classRooms = 0, doors = 0;
  for (const auto& room : s.layout->rooms) {
    classRooms += room.type == RoomType::ClassRoom ? 1 : 0;
    doors += static_cast<int>(room.doors.size());
  }
  EXPECT_GE(counts["StudentDesk"], classRooms * 5) << "rows of desks in every class room";
  EXPECT_EQ(counts["StudentChair"], counts["StudentDesk"]) << "a chair behind every desk";
  EXPECT_EQ(counts["TeacherChair"], classRooms);
  EXPECT_EQ(counts["ChalkLedge"], classRooms);
  EXPECT_EQ(counts["RoomSign"], doors) << "a sign by every door";
  EXPECT_GE(counts["Crate"], 4);
  EXPECT_GE(counts["StaffChair"] + counts["MonitorChair"], 3);
  EXPECT_GE(counts["HallBench"], 4);
  EXPECT_GE(counts["HallLockers"], 4);
  EXPECT_GE(counts["NoticeBoard"], classRooms);
  EXPECT_GE(counts["Stain"], 2 * static_cast<int>(s.layout->rooms.size()));
  EXPECT_GE(counts["Bin"], classRooms);
}

TEST(SchoolFurnish, PushablePropsAreBodiesAndTheRestIsStatic) {
  School s;
  lb::GameObject* root = s.engine->Find(content::FurnitureBuilder::kSetDressingName);
  ASSERT_NE(root, nullptr);
  std::vector<lb::MeshRenderer*> renderers;
  root->GetComponentsInChildren(renderers, true);
  int bodies = 0;
  for (const lb::MeshRenderer* r : renderers) {
    const std::string& name = r->gameObject().name();
    const bool pushable =
        name == "Crate" || name == "Bin" || name == "TeacherChair" || name == "StaffChair" || name == "MonitorChair";
    const auto* body = r->gameObject().GetComponent<lb::Rigidbody>();
    EXPECT_EQ(body != nullptr, pushable) << name;
    EXPECT_EQ(r->isStatic, !pushable) << name;
    if (body) {
      ++bodies;
      EXPECT_NE(r->gameObject().GetComponent<lb::BoxCollider>(), nullptr) << name;
    }
  }
  EXPECT_GE(bodies, 20);
}

TEST(SchoolFurnish, SetDressingLeavesEveryNamedSpotClear) {
  School s;
  ASSERT_NE(s.layout, nullptr);
  const auto spots = content::FurnitureBuilder::GatherSpots(*s.engine, *s.layout);
  EXPECT_GT(spots.size(), 150u) << "the spots of the building model were not found";
  const auto blocked = content::FurnitureBuilder::BlockedSpots(*s.engine, *s.layout);
  for (const std::string& b : blocked) ADD_FAILURE() << b;

  // The check sees a prop put on a waypoint.
  const Waypoint* w = s.engine->FindObjectOfType<Waypoint>();
  ASSERT_NE(w, nullptr);
  lb::GameObject* root = s.engine->Find(content::FurnitureBuilder::kSetDressingName);
  lb::GameObject* intruder = s.engine->Instantiate(*s.engine->Find("StudentDesk"), &root->transform());
  intruder->transform().SetPosition(w->transform().position() + lb::Vector3{0.3f, 0.0f, 0.0f});
  const auto now = content::FurnitureBuilder::BlockedSpots(*s.engine, *s.layout);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now.front().find("waypoint"), std::string::npos) << now.front();
}

TEST(SchoolFurnish, ClearanceRuleForStandingAndKeySpots) {
  using content::FurnitureBuilder;
  using content::NamedSpot;
  const lb::Vector3 lo{0, 0, 0}, hi{1, 0.75f, 0.6f};  // a desk
  const struct {
    lb::Vector3 at;
    bool key;
    bool blocked;
  } cases[] = {
      {{0.5f, 0, 0.3f}, false, true},      // inside its footprint
      {{1.3f, 0, 0.3f}, false, true},      // 0.3 m beside it: no room to stand
      {{1.4f, 0, 0.3f}, false, false},     // 0.4 m beside it
      {{0.5f, 0.8f, 0.3f}, true, false},   // a key on its top
      {{0.5f, 0.6f, 0.3f}, true, true},    // a key inside its top
      {{1.1f, 0.05f, 0.3f}, true, true},   // a key on the floor against its leg
      {{0.5f, 2.0f, 0.3f}, false, false},  // a spot on the floor above (another storey)
  };
  for (const auto& c : cases)
    EXPECT_EQ(FurnitureBuilder::Blocks(lo, hi, NamedSpot{"spot", c.at, c.key}), c.blocked)
        << c.at.x << " " << c.at.y << " " << c.at.z;
}

}  // namespace
