#include "world/WorldFixture.h"

#include <gtest/gtest.h>

#include "content/SchoolBuilder.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Console.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"
#include "world/DynamicObject.h"
#include "world/InteractManager.h"

namespace world_fixture {

void StandInStalker::Reflect(lb::ComponentTypeBuilder<StandInStalker>& b) {
  b.Message(stalker_msg::AlertToPlayerPosition, &StandInStalker::Alert);
  b.Message(stalker_msg::TriggerDoorOpenCloseEvent, &StandInStalker::DoorEvent);
  b.Message(stalker_msg::SlamOnPlayerFace, &StandInStalker::Slam);
  b.Message(stalker_msg::PowerRestored, &StandInStalker::Power);
}

School::School() : engine(testing_support::MakeGameEngine()) {
  auto loaded = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
  // EXPECT is used because a fatal ASSERT can't return from a constructor; the early return below
  // does that job.
  EXPECT_TRUE(loaded.layout) << loaded.error;
  layout = loaded.layout;
  if (!layout) return;
  engine->BeginSceneBuild();
  content::BuildSchool(*engine, *layout);
  engine->EndSceneBuild();
  player = engine->FindObjectOfType<PlayerController>();
  interact = engine->FindObjectOfType<InteractManager>();
  if (GameManagerInterface::instance) {
    inventory = GameManagerInterface::instance->gameObject().AddComponent<TestInventory>();
    // The manager must point at the test inventory, so that items a test adds are the ones game
    // code finds.
    GameManagerInterface::instance->inventoryScript = inventory;
  }
  testing_support::StepFrames(*engine, 3);
}

void School::Console(const std::string& line) { EXPECT_TRUE(engine->Get<lb::Console>().Execute(line)) << line; }

// setpos takes the capsule's centre, so feet at y 0 become 1.005. The move comes first because the
// direction to `look` depends on where the player stands.
void School::StandAndLook(const lb::Vector3& feet, const lb::Vector3& look) {
  constexpr float kFeetToCentre = 1.005f;  // capsule centre above the feet
  Console("setpos " + std::to_string(feet.x) + " " + std::to_string(feet.y + kFeetToCentre) + " " +
          std::to_string(feet.z));
  testing_support::StepFrames(*engine, 2);
  Console("lookat " + std::to_string(look.x) + " " + std::to_string(look.y) + " " + std::to_string(look.z));
  testing_support::StepFrames(*engine, 2);
}

// Needs a loaded player, whose position the offset is added to.
StandInStalker* School::AddStalker(const lb::Vector3& offset) {
  lb::GameObject* her = engine->CreateGameObject("StandInStalker");
  her->transform().SetPosition(player->transform().position() + offset);
  VelmoraLink::Publish(*her);
  return her->AddComponent<StandInStalker>();
}

// Returns the first object with that name, or null when there is none.
DynamicObject* School::Dynamic(const std::string& name) const {
  for (DynamicObject* d : engine->FindObjectsOfType<DynamicObject>())
    if (d->gameObject().name() == name) return d;
  return nullptr;
}

void School::Step(float seconds) { testing_support::StepSeconds(*engine, seconds); }

}  // namespace world_fixture
