// The player's encounters hand over to the stalker (found through VelmoraLink) and to the rig's
// capture-sequence player (reached by broadcast down the rig), by their declared messages.
// Stand-ins that answer those messages record what they receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "building/SceneNames.h"
#include "interfaces/PlayerMessages.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/HealthManager.h"
#include "player/PlayerController.h"
#include "player/PlayerRig.h"
#include "scripts/ScriptManager.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// Records every message by name, in order of arrival.
struct Recorder {
  std::vector<std::string> calls;
};

class StalkerStandIn : public lb::Component, public Recorder {
  LB_COMPONENT(StalkerStandIn)

 public:
  static void Reflect(lb::ComponentTypeBuilder<StalkerStandIn>& b) {
    b.Message(stalker_msg::PlayNeckBreakAnimation, &StalkerStandIn::NeckBreak);
    b.Message(stalker_msg::PlayFinalMurderAnimation, &StalkerStandIn::FinalMurder);
  }
  void Awake() override { VelmoraLink::Publish(gameObject()); }
  void NeckBreak() { calls.push_back("PlayNeckBreakAnimation"); }
  void FinalMurder() { calls.push_back("PlayFinalMurderAnimation"); }
};

class SequenceStandIn : public lb::Component, public Recorder {
  LB_COMPONENT(SequenceStandIn)

 public:
  static void Reflect(lb::ComponentTypeBuilder<SequenceStandIn>& b) {
    b.Message(player_msg::PlayFallDown, &SequenceStandIn::FallDown);
    b.Message(player_msg::PlayNeckBreakAnimation, &SequenceStandIn::NeckBreak);
    b.Message(player_msg::PlayFinalDeathAnimation, &SequenceStandIn::FinalDeath);
  }
  void FallDown() { calls.push_back("PlayFallDown"); }
  void NeckBreak() { calls.push_back("PlayNeckBreakAnimation"); }
  void FinalDeath() { calls.push_back("PlayFinalDeathAnimation"); }
};

struct Encounter {
  player_fixture::Scene scene;
  HealthManager* hm = nullptr;
  StalkerStandIn* stalker = nullptr;
  lb::NavMeshAgent* agent = nullptr;
  SequenceStandIn* sequence = nullptr;
};

// The player on a small floor (the stalker's navigation agent brings the navigation world, which
// covers every collider), the stalker, and the sequence player on the camera rig; the last two are
// added after the player's start-up, as later systems would be.
Encounter Make() {
  Encounter e;
  e.scene.engine = testing_support::MakeGameEngine();
  lb::Engine& engine = *e.scene.engine;
  player_fixture::Box(engine, "Ground", {0, -0.5f, 0}, {12, 1, 12});
  e.scene.player = CreatePlayerRig(engine, {0, 0, 0}, 0.0f);
  testing_support::GiveBindingsASettingsStore(*e.scene.player);
  e.scene.controller = e.scene.player->GetComponent<PlayerController>();
  testing_support::StepFrames(engine, 30);
  e.scene.controller->controllable = true;
  e.hm = e.scene.player->GetComponent<HealthManager>();
  lb::GameObject* her = engine.CreateGameObject(scene_object::Velmora);
  her->transform().SetPosition({0, 1, 6});
  e.stalker = her->AddComponent<StalkerStandIn>();
  e.agent = her->AddComponent<lb::NavMeshAgent>();
  e.agent->SetEnabled(false);  // she stands still here; only the stop flag matters
  e.sequence = e.scene.player->GetComponentInChildren<ScriptManager>()->gameObject().AddComponent<SequenceStandIn>();
  return e;
}

using Calls = std::vector<std::string>;

}  // namespace

TEST(PlayerEncounters, PushedDownPlaysTheFallOnceAfterATenthOfASecond) {
  auto e = Make();
  e.scene.controller->StartFallDown(0);
  EXPECT_TRUE(e.scene.controller->fellDown);
  EXPECT_FALSE(e.scene.controller->controllable);
  testing_support::StepSeconds(*e.scene.engine, 0.05f);
  EXPECT_TRUE(e.sequence->calls.empty());
  testing_support::StepSeconds(*e.scene.engine, 0.1f);
  EXPECT_EQ(e.sequence->calls, Calls{"PlayFallDown"});
  // Already down: a second push starts nothing.
  e.scene.controller->StartFallDown(1);
  testing_support::StepSeconds(*e.scene.engine, 0.5f);
  EXPECT_EQ(e.sequence->calls, Calls{"PlayFallDown"});
  EXPECT_TRUE(e.stalker->calls.empty());
}

TEST(PlayerEncounters, NeckBreakKillsStopsHerAndStartsBothNeckBreakSequences) {
  auto e = Make();
  e.scene.controller->GetsNeckBroken();
  EXPECT_TRUE(e.hm->isDead);
  EXPECT_FLOAT_EQ(e.hm->Health, 0.0f);
  EXPECT_FALSE(e.scene.controller->controllable);
  EXPECT_TRUE(e.agent->isStopped);
  EXPECT_EQ(e.stalker->calls, Calls{"PlayNeckBreakAnimation"});
  EXPECT_EQ(e.sequence->calls, Calls{"PlayNeckBreakAnimation"});
  // Kill starts no final-death sequence of its own.
  testing_support::StepFrames(*e.scene.engine, 5);
  EXPECT_EQ(e.stalker->calls, Calls{"PlayNeckBreakAnimation"});
  EXPECT_EQ(e.sequence->calls, Calls{"PlayNeckBreakAnimation"});
}

TEST(PlayerEncounters, HealthRunningOutStartsTheFinalMurderAndDeathOnce) {
  auto e = Make();
  // Killed from full health: the maximum flag goes with the health, so no heal is refused as
  // "maximum" afterwards.
  e.hm->Health = e.hm->maximumHealth;
  testing_support::StepFrames(*e.scene.engine, 1);
  ASSERT_TRUE(e.hm->isMaximum);
  e.hm->ApplyDamage(e.hm->maximumHealth + 50.0f);
  testing_support::StepFrames(*e.scene.engine, 5);
  EXPECT_TRUE(e.hm->isDead);
  EXPECT_FALSE(e.hm->isMaximum);
  EXPECT_EQ(e.stalker->calls, Calls{"PlayFinalMurderAnimation"});
  EXPECT_EQ(e.sequence->calls, Calls{"PlayFinalDeathAnimation"});
}

TEST(PlayerEncounters, WithoutTheStalkerOrTheSequencesTheEncountersStillRunQuietly) {
  auto s = player_fixture::MakeScene();
  lb::LogCapture log;
  s.controller->StartFallDown(0);
  testing_support::StepSeconds(*s.engine, 2.5f);
  s.controller->GetsNeckBroken();
  testing_support::StepFrames(*s.engine, 2);
  EXPECT_TRUE(s.controller->fellDown);
  EXPECT_TRUE(s.player->GetComponent<HealthManager>()->isDead);
  EXPECT_EQ(s.controller->Stalker(), nullptr);
  EXPECT_EQ(log.Count(lb::LogLevel::Error) + log.Count(lb::LogLevel::Warning), 0);
}
