// The sound manager: the music follows the hunt of a stand-in stalker published through
// VelmoraLink, ducks under her murmurs, and the one-shots keep their rules; in the school it sits
// under the game manager and reports its mix in the dump.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "building/SceneNames.h"
#include "interfaces/VelmoraInterface.h"
#include "interfaces/VelmoraLink.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "sound/SoundManager.h"
#include "sound/SoundMessages.h"
#include "support/TestEngine.h"

namespace {

class StandInStalker : public VelmoraInterface {
  LB_COMPONENT(StandInStalker)
};

constexpr float kStep = 0.02f;  // the engine's physics step

struct Rig {
  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  SoundManager* manager = nullptr;
  lb::AudioSource* calm = nullptr;
  StandInStalker* stalker = nullptr;

  Rig() {
    auto& library = engine->Get<lb::AudioLibrary>();
    for (const char* clip : {"Calm", "Chase", "Danger"}) library.Register(clip, 10.0f);
    for (const char* clip : {"Whisper", "Stab_1", "Stab_2", "Stab_3", "Stab_4", "Slam"}) library.Register(clip, 1.0f);
    lb::GameObject* object = engine->CreateGameObject("SoundManager");
    calm = Loop(*object, "Calm");
    manager = object->AddComponent<SoundManager>();
    manager->music = Loop(*engine->CreateGameObject("Chase"), "Chase");
    manager->danger = Loop(*engine->CreateGameObject("Danger"), "Danger");
    manager->danger->SetEnabled(false);
    manager->wordsSource = engine->CreateGameObject("Words")->AddComponent<lb::AudioSource>();
    manager->misc = engine->CreateGameObject("Misc")->AddComponent<lb::AudioSource>();
    manager->wordsBackground = {"Whisper"};
    manager->stabbingSound = {"Stab_1", "Stab_2", "Stab_3", "Stab_4"};
    manager->doorSlamDoor = "Slam";
    lb::GameObject* her = engine->CreateGameObject(scene_object::Velmora);
    stalker = her->AddComponent<StandInStalker>();
    VelmoraLink::Publish(*her);
    testing_support::StepFrames(*engine, 1);
  }

  lb::AudioSource* Loop(lb::GameObject& on, const char* clip) {
    auto* source = on.AddComponent<lb::AudioSource>();
    source->clip = engine->Get<lb::AudioLibrary>().Get(clip);
    source->loop = true;
    source->volume = 0.0f;
    source->Play();
    return source;
  }

  // Runs `seconds` of game time (whole physics steps at 50 per second).
  void Run(float seconds) {
    testing_support::StepFrames(*engine, static_cast<int>(std::lround(seconds / kStep)), kStep);
  }
  float chase() const { return manager->music->volume; }
  float danger() const { return manager->danger->volume; }
};

TEST(SoundManager, TheMixFollowsTheHunt) {
  Rig rig;
  EXPECT_EQ(SoundManager::instance, rig.manager);
  EXPECT_EQ(rig.manager->source.get(), rig.calm);  // the source on its own object, taken at start-up
  rig.Run(0.5f);
  EXPECT_FLOAT_EQ(rig.calm->volume, 0.2f);
  EXPECT_FLOAT_EQ(rig.chase(), 0.0f);

  // Chasing a player who does not know of her keeps the calm layer.
  rig.stalker->inChase = true;
  rig.Run(0.5f);
  EXPECT_FLOAT_EQ(rig.calm->volume, 0.2f);
  EXPECT_FLOAT_EQ(rig.chase(), 0.0f);

  // Once the player knows, the chase layer comes in at d per step: half-way after 5 steps.
  rig.stalker->playerKnows = true;
  rig.Run(5 * kStep);
  EXPECT_NEAR(rig.chase(), 0.1f, 1e-4f);
  EXPECT_NEAR(rig.calm->volume, 0.1f, 1e-4f);
  rig.Run(0.5f);
  EXPECT_FLOAT_EQ(rig.chase(), 0.2f);
  EXPECT_FLOAT_EQ(rig.calm->volume, 0.0f);

  // Held: the danger layer is switched on and rises by 5 d a step; both music layers are silenced.
  rig.stalker->playerHeld = true;
  rig.Run(2 * kStep);
  EXPECT_TRUE(rig.manager->danger->enabled());
  EXPECT_NEAR(rig.danger(), 0.2f, 1e-4f);
  EXPECT_FLOAT_EQ(rig.chase(), 0.0f);
  rig.Run(0.5f);
  EXPECT_FLOAT_EQ(rig.danger(), 1.0f);

  // Released in a chase: danger falls by 10 d a step and is switched off once silent, and the
  // chase layer comes back from 0 at d per step.
  rig.stalker->playerHeld = false;
  rig.Run(3 * kStep);
  EXPECT_NEAR(rig.danger(), 0.4f, 1e-4f);
  EXPECT_NEAR(rig.chase(), 0.06f, 1e-4f);
  EXPECT_TRUE(rig.manager->danger->enabled());
  rig.Run(3 * kStep);
  EXPECT_FLOAT_EQ(rig.danger(), 0.0f);
  EXPECT_FALSE(rig.manager->danger->enabled());
  EXPECT_FLOAT_EQ(rig.calm->volume, 0.0f);

  // The hunt is over: calm back, chase out.
  rig.stalker->inChase = false;
  rig.Run(0.5f);
  EXPECT_FLOAT_EQ(rig.calm->volume, 0.2f);
  EXPECT_FLOAT_EQ(rig.chase(), 0.0f);
}

TEST(SoundManager, BothLayersDuckUnderAMurmurAndASecondMurmurWaits) {
  Rig rig;
  rig.stalker->inChase = rig.stalker->playerKnows = true;
  rig.Run(0.5f);
  ASSERT_FLOAT_EQ(rig.chase(), 0.2f);
  rig.manager->PlayWordsBackGround(0);
  ASSERT_TRUE(rig.manager->wordsSource->isPlaying());
  rig.Run(4 * kStep);
  EXPECT_NEAR(rig.chase(), 0.12f, 1e-4f);
  // A murmur sent while one plays (here by name) is ignored: still one voice on the source.
  rig.manager->gameObject().SendMessage(sound_msg::PlayWordsBackGround, 0);
  EXPECT_EQ(rig.engine->Get<lb::AudioSystem>().liveVoiceCount() - 2, 1);  // the calm and chase loops
  rig.Run(0.5f);
  EXPECT_FLOAT_EQ(rig.chase(), 0.0f);
  EXPECT_FLOAT_EQ(rig.calm->volume, 0.0f);
  rig.Run(0.8f);  // the one-second murmur is over: the chase layer returns
  EXPECT_FALSE(rig.manager->wordsSource->isPlaying());
  EXPECT_NEAR(rig.chase(), 0.2f, 1e-4f);
}

TEST(SoundManager, OneShotsKeepTheirRules) {
  Rig rig;
  // Stabs are drawn uniformly from the first three clips only.
  std::set<int> drawn;
  for (int i = 0; i < 60; ++i) {
    rig.manager->PlayRandomStab();
    drawn.insert(rig.manager->lastStab());
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
  EXPECT_TRUE(rig.manager->misc->isPlaying());

  lb::LogCapture log;
  const int voices = rig.engine->Get<lb::AudioSystem>().liveVoiceCount();
  rig.manager->PlayRandomAIDetectedSound();  // plays nothing, by design
  rig.manager->PlayDoorSlam();
  EXPECT_EQ(rig.engine->Get<lb::AudioSystem>().liveVoiceCount(), voices + 1);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
  // Unauthored clips and a bad murmur index are errors that play nothing.
  rig.manager->PlaySlice();
  rig.manager->PlayWordsBackGround(3);
  rig.manager->stabbingSound.clear();
  rig.manager->PlayRandomStab();
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 3);
  EXPECT_EQ(rig.engine->Get<lb::AudioSystem>().liveVoiceCount(), voices + 1);
}

TEST(SoundManager, TheSchoolStartsOnTheCalmDroneAndDumpsItsMix) {
  app::Options options;
  options.headless = true;
  options.seed = 3;
  options.dataDir = testing_support::ScratchFolder() + "data";
  std::string error;
  auto engine = app::CreateGameEngine(options, error);
  ASSERT_TRUE(engine) << error;
  lb::LogCapture log;
  ASSERT_TRUE(engine->scenes().LoadSceneNow(scene_name::School));
  testing_support::StepSeconds(*engine, 0.5f);
  SoundManager* manager = SoundManager::instance;
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->gameObject().transform().parent()->gameObject().name(), scene_object::GameManager);
  ASSERT_TRUE(manager->source && manager->music && manager->danger && manager->misc && manager->wordsSource);
  EXPECT_TRUE(manager->source->isPlaying());
  EXPECT_TRUE(manager->source->loop);
  EXPECT_EQ(manager->source->clip->name, "Music_Calm");
  EXPECT_TRUE(manager->music->isPlaying());  // silent until a chase
  const lb::Json music = engine->DumpState()["music"];
  EXPECT_FLOAT_EQ(music["calm"].get<float>(), 0.2f);
  EXPECT_FLOAT_EQ(music["chase"].get<float>(), 0.0f);
  EXPECT_FLOAT_EQ(music["danger"].get<float>(), 0.0f);
  EXPECT_FALSE(music["dangerEnabled"].get<bool>());
  // (A fresh data folder has no config file yet: those errors are not the sound's.)
  for (const char* part : {"SoundManager", "AudioSource", "clip", "Sound recipes"})
    EXPECT_FALSE(log.ContainsSubstring(lb::LogLevel::Error, part) || log.ContainsSubstring(lb::LogLevel::Warning, part))
        << part;
}

}  // namespace
