// Her counting through the real mixer: the school with espeak-ng speaking her lines and OpenAL
// Soft's loopback device as the sound output. Before she speaks the mix is silent; while "One..."
// plays, 2 m in front of the player, the mixed buffer carries it, and the subtitle shows it; with the
// voice volume at 0 her next line is silent.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/OpenAlAudioBackend.h"
#include "frontend/OpenAlDevice.h"
#include "frontend/SpeechEspeak.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/audio/SpeechClipBank.h"
#include "platform/core/Console.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerController.h"
#include "stalker/StalkerSchoolScene.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraFacialControl.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"
#include "uikit/SubtitleLine.h"

namespace {

constexpr int kRate = 44100;
constexpr float kFrame = 1.0f / 60.0f;

struct Mix {
  double sum = 0.0;
  long long count = 0;
  float rms() const { return count > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f; }
};

// Steps `frames` frames, rendering each frame's share of the output into `mix`.
void StepAndListen(lb::Engine& engine, lb::frontend::OpenAlDevice& device, int frames, Mix& mix) {
  std::vector<float> out(static_cast<std::size_t>(kRate * kFrame) * 2);
  for (int f = 0; f < frames; ++f) {
    engine.Step(kFrame);
    device.Render(out);
    for (float s : out) mix.sum += static_cast<double>(s) * s;
    mix.count += static_cast<long long>(out.size());
  }
}

TEST(VoiceLoopbackTest, HerCountingLineReachesTheMixWithItsSubtitle) {
  lb::SoundClipCache::SetFolder(testing_support::ScratchFolder() + "Cache/");
  lb::SpeechSynth::Install(lb::frontend::CreateEspeakSpeech());
  auto engine = testing_support::MakeGameEngine(9);
  std::string error;
  auto device = lb::frontend::OpenAlDevice::OpenLoopback(kRate, error);
  ASSERT_NE(device, nullptr) << error;
  lb::frontend::OpenAlDevice* mixer = device.get();
  engine->Get<lb::AudioSystem>().SetBackend(std::make_unique<lb::frontend::OpenAlAudioBackend>(std::move(device)));
  ASSERT_TRUE(stalker_test::BuildSchoolScene(*engine));
  auto* she = engine->FindObjectOfType<VelmoraController>();
  auto* voice = engine->FindObjectOfType<VelmoraFacialControl>();
  auto* player = engine->FindObjectOfType<PlayerController>();
  auto* subtitle = engine->FindObjectOfType<SubtitleLine>();
  ASSERT_TRUE(she && voice && player && subtitle);
  she->isActive = false;
  const lb::Vector3 front = player->transform().position() + player->transform().forward() * 2.0f;
  she->playerAgent->Warp(front);
  ASSERT_TRUE(engine->Get<lb::SpeechClipBank>().WaitIdle(10.0));

  Mix before;
  StepAndListen(*engine, *mixer, 30, before);
  ASSERT_TRUE(engine->Get<lb::Console>().Execute("say count 1"));
  Mix during;
  StepAndListen(*engine, *mixer, 20, during);
  EXPECT_TRUE(voice->IsLinePlaying());
  EXPECT_EQ(subtitle->shownText(), "One...");
  std::printf("mix RMS before her line %.6f, during it %.4f\n", static_cast<double>(before.rms()),
              static_cast<double>(during.rms()));
  EXPECT_LT(before.rms(), 1e-4f);
  EXPECT_GT(during.rms(), 0.01f);

  // Her voice plays in the voice group: the options' voice volume at 0 silences her.
  engine->Get<lb::AudioSystem>().SetGroupVolume(lb::AudioGroup::Voice, 0.0f);
  ASSERT_TRUE(engine->Get<lb::Console>().Execute("say IWillKillYou"));
  Mix settling, muted;
  StepAndListen(*engine, *mixer, 3, settling);  // the mixer ramps a gain change over a few ms
  StepAndListen(*engine, *mixer, 20, muted);
  EXPECT_TRUE(voice->IsLinePlaying());
  std::printf("mix RMS with the voice volume at 0: %.6f\n", static_cast<double>(muted.rms()));
  EXPECT_LT(muted.rms(), 1e-4f);

  engine.reset();
  lb::SpeechSynth::Install(nullptr);
  lb::SoundClipCache::SetFolder("");
}

}  // namespace
