#pragma once
// The real school built into a test engine, as the stalker suites start from it: the layout from
// assets, the scene built with her in it, two frames stepped so every start-up step has run; and
// the fixture every stalker suite shares (her, the player, placing them, stepping, her record).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "config/ConfigManager.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraController.h"
#include "support/TestEngine.h"

namespace stalker_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Every sound the game synthesizes, as a silent clip of its authored length: the headless mixer
// only keeps time, and the school's sources, her footsteps and her attacks find the clips they
// name (the game registers the synthesized clips before its first scene). Synthesizing them
// for real would cost every fixture a few hundred milliseconds.
inline void RegisterSoundClips(lb::Engine& engine) {
  std::ifstream in(lb::AssetPaths::Resolve("sounds/recipes.json"));
  const lb::Json recipes = lb::Json::parse(in, nullptr, false);
  ASSERT_TRUE(recipes.is_object() && recipes.contains("clips")) << "sounds/recipes.json does not read";
  auto& library = engine.Get<lb::AudioLibrary>();
  for (const lb::Json& clip : recipes["clips"])
    library.Register(clip["name"].get<std::string>(), clip["length"].get<float>());
}

// The settings file a player has once he started the game (the main menu writes it; a level
// started without one says so). Each test process has a data folder of its own.
inline void EnsureSettingsFile() {
  using Halvarn::Configuration::ConfigManager;
  ConfigManager::SetFilename("GameConfig");
  if (lb::FileSystem::Exists(ConfigManager::fullPath())) return;
  // An empty file: every setting takes its default, as on a first start.
  std::string error;
  EXPECT_TRUE(lb::FileSystem::WriteAllText(ConfigManager::fullPath(), "", error)) << error;
  ConfigManager::SetFilename("GameConfig");
}

// False (and a test failure) when the layout does not load.
inline bool BuildSchoolScene(lb::Engine& engine) {
  RegisterSoundClips(engine);
  EnsureSettingsFile();
  auto layout = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset)).layout;
  EXPECT_TRUE(layout);
  if (!layout) return false;
  engine.BeginSceneBuild();
  content::BuildSchool(engine, *layout);
  engine.EndSceneBuild();
  testing_support::StepFrames(engine, 2);
  return true;
}

// The school with her and the player found in it. Her hunt is off until a test switches it on.
struct School {
  std::unique_ptr<lb::Engine> engine;
  VelmoraController* she = nullptr;
  PlayerController* player = nullptr;

  explicit School(unsigned seed = 7) : engine(testing_support::MakeEngine(seed)) {
    if (!BuildSchoolScene(*engine)) return;
    she = engine->FindObjectOfType<VelmoraController>();
    player = engine->FindObjectOfType<PlayerController>();
  }
  bool ready() const { return she && player && AIRoomManager::instance; }

  void SwitchHerOn() { she->gameObject().SendMessage(stalker_msg::SetStalkerActive, true); }
  // She hunts at once (as after her counting), placed at `at` facing `yaw`.
  void HuntFrom(const lb::Vector3& at, float yaw) {
    she->hasCountedDown = true;
    SwitchHerOn();
    PlaceHer(at, yaw);
  }
  void PlaceHer(const lb::Vector3& at, float yaw) {
    she->playerAgent->Warp(at);
    she->transform().SetRotation(lb::Quaternion::Euler(0.0f, yaw, 0.0f));
  }
  // The player's feet at `feet` facing `yaw` (his root stands 1 m over his feet).
  void PlacePlayer(const lb::Vector3& feet, float yaw) {
    player->transform().SetPositionAndRotation(feet + lb::Vector3::up() * 1.0f, lb::Quaternion::Euler(0.0f, yaw, 0.0f));
  }
  void Place(const lb::Vector3& at, float yaw, const lb::Vector3& playerAt, float playerYaw) {
    PlaceHer(at, yaw);
    PlacePlayer(playerAt, playerYaw);
  }

  void Step(float seconds) { testing_support::StepSeconds(*engine, seconds, kFrame); }
  // Steps frame by frame until `done` or `seconds` of game time have passed; true when `done`.
  template <class F>
  bool StepUntil(float seconds, F done) {
    if (done()) return true;
    const double until = engine->time().time + seconds;
    while (engine->time().time < until) {
      testing_support::StepFrames(*engine, 1, kFrame);
      if (done()) return true;
    }
    return false;
  }

  AIRoom* Room(const char* name) const { return AIRoomManager::instance->FindRoom(name); }
  // The latest record of a change into `state` (whose reason holds `why`, when given), or null.
  const VelmoraController::StateRecord* RecordInto(AIState state, const char* why = nullptr) const {
    for (int i = she->historyCount() - 1; i >= 0; --i) {
      const auto& r = she->historyAt(i);
      if (r.to == state && (!why || std::strstr(r.why.data(), why))) return &r;
    }
    return nullptr;
  }
  bool Entered(AIState state, const char* why = nullptr) const { return RecordInto(state, why) != nullptr; }
  // Her record as one line, for failure messages.
  std::string History() const {
    std::string out;
    for (int i = 0; i < she->historyCount(); ++i) {
      const auto& r = she->historyAt(i);
      out += std::string(AIStateName(r.from)) + "->" + std::string(AIStateName(r.to)) + " (" + r.why.data() + "); ";
    }
    return out;
  }
};

}  // namespace stalker_test
