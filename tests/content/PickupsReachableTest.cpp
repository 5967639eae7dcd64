// Every pickup of the built school can be aimed at by the interaction ray from a standing point,
// and the check finds one that cannot: the lantern inside the staff-room table's solid box, the
// battery where it once lay under a desk in D1.
#include <gtest/gtest.h>

#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "content/school/PickupReach.h"
#include "inventory/InventoryItem.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

struct Built {
  Built() : engine(testing_support::MakeGameEngine()) {
    auto loaded = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
    layout = loaded.layout;
    if (!layout) return;
    engine->BeginSceneBuild();
    root = content::BuildSchool(*engine, *layout);
    engine->EndSceneBuild();
    testing_support::StepFrames(*engine, 2);
  }
  lb::GameObject* Pickup(const std::string& name) const {
    for (InventoryItem* item : engine->FindObjectsOfType<InventoryItem>())
      if (item->gameObject().name() == name) return &item->gameObject();
    return nullptr;
  }
  std::unique_ptr<lb::Engine> engine;
  std::shared_ptr<const content::SchoolLayout> layout;
  lb::GameObject* root = nullptr;
};

TEST(SchoolPickups, PickupsReachableFromAStandingPointAndTheOldFaultsAreFound) {
  lb::LogCapture log;
  Built school;
  ASSERT_TRUE(school.layout && school.root);
  for (const std::string& lost : content::PickupReach::Unreachable(*school.engine, *school.root)) ADD_FAILURE() << lost;
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
  int pickups = 0;
  for (InventoryItem* item : school.engine->FindObjectsOfType<InventoryItem>()) pickups += item != nullptr;
  EXPECT_GE(pickups, 13);

  struct Case {
    const char* pickup;
    lb::Vector3 at;
  };
  for (const Case c : {Case{"Lantern", {39.0f, 0.02f, 31.5f}}, Case{"Battery", {9.0f, 0.02f, 6.0f}}}) {
    SCOPED_TRACE(c.pickup);
    lb::GameObject* pickup = school.Pickup(c.pickup);
    ASSERT_NE(pickup, nullptr);
    const lb::Vector3 was = pickup->transform().position();
    EXPECT_TRUE(content::PickupReach::Reachable(*school.engine, *pickup));
    pickup->transform().SetPosition(c.at);
    testing_support::StepFrames(*school.engine, 1);
    EXPECT_FALSE(content::PickupReach::Reachable(*school.engine, *pickup));
    pickup->transform().SetPosition(was);
    testing_support::StepFrames(*school.engine, 1);
  }
}

}  // namespace
