// Her footsteps through the real mixer (OpenAL Soft's loopback device): the step plays on her own
// 3D source at her feet, so its loudness and its side follow where she stands against the player's
// view — louder in the right ear with her at his right, in the left once she has crossed behind
// him to his left, and quieter far down the hall; with plain panning and with HRTF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "frontend/OpenAlAudioBackend.h"
#include "frontend/OpenAlDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/AssetPaths.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerController.h"
#include "stalker/StalkerSchoolScene.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraSounds.h"
#include "support/TestEngine.h"

namespace {

constexpr int kRate = 44100;
constexpr float kFrame = 1.0f / 60.0f;

struct Ears {
  double left = 0.0, right = 0.0;
  long long frames = 0;
  float Rms(double sum) const {
    return frames > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(frames))) : 0.0f;
  }
  float l() const { return Rms(left); }
  float r() const { return Rms(right); }
};

Ears Listen(lb::Engine& engine, lb::frontend::OpenAlDevice& device, int frames) {
  Ears ears;
  std::vector<float> out(static_cast<std::size_t>(kRate * kFrame) * 2);
  for (int f = 0; f < frames; ++f) {
    engine.Step(kFrame);
    device.Render(out);
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
      ears.left += static_cast<double>(out[i]) * out[i];
      ears.right += static_cast<double>(out[i + 1]) * out[i + 1];
    }
    ears.frames += static_cast<long long>(out.size() / 2);
  }
  return ears;
}

TEST(VelmoraSoundLoopbackTest, HerFootstepFollowsHerAroundThePlayer) {
  auto engine = testing_support::MakeEngine(4);
  std::string error;
  auto device = lb::frontend::OpenAlDevice::OpenLoopback(kRate, error);
  ASSERT_NE(device, nullptr) << error;
  lb::frontend::OpenAlDevice* mixer = device.get();
  engine->Get<lb::AudioSystem>().SetBackend(std::make_unique<lb::frontend::OpenAlAudioBackend>(std::move(device)));
  ASSERT_TRUE(stalker_test::BuildSchoolScene(*engine));
  auto* she = engine->FindObjectOfType<VelmoraController>();
  auto* sounds = engine->FindObjectOfType<VelmoraSounds>();
  auto* player = engine->FindObjectOfType<PlayerController>();
  ASSERT_TRUE(she && sounds && sounds->source && player);
  ASSERT_NE(engine->Get<lb::AudioSystem>().listener(), nullptr) << "the player's camera carries the listener";
  she->isActive = false;
  lb::SoundClipCache::SetFolder(testing_support::ScratchFolder() + "Cache/");
  lb::SoundRecipes::LoadFile(lb::AssetPaths::Resolve("sounds/recipes.json"), engine->Get<lb::AudioLibrary>());
  lb::SoundClipCache::SetFolder("");
  const lb::AudioClipPtr step = engine->Get<lb::AudioLibrary>().Get("Footstep_Floor_1");
  ASSERT_NE(step, nullptr);
  Listen(*engine, *mixer, 30);  // the scene's own start-up sounds die away

  const lb::Vector3 p = player->transform().position(), f = player->transform().forward(),
                    r = player->transform().right();
  struct Place {
    const char* where;
    lb::Vector3 at;
  };
  const Place places[] = {{"at his right", p + r * 1.8f},
                          {"behind him, to his left", p - f * 2.5f - r * 1.5f},
                          {"far down the hall", p + f * 11.0f + r * 1.2f}};
  // Plain panning puts most of a side's sound in its ear; HRTF gives the ears subtler level
  // differences (it adds the timing and colour cues headphones carry), still the right way round.
  struct Mode {
    bool hrtf;
    float sideRatio;
  };
  for (const Mode mode : {Mode{false, 1.5f}, Mode{true, 1.2f}}) {
    engine->Get<lb::AudioSystem>().SetHrtf(mode.hrtf);
    Ears heard[3];
    for (int i = 0; i < 3; ++i) {
      she->playerAgent->Warp(lb::Vector3(places[i].at.x, 0.0f, places[i].at.z));
      Listen(*engine, *mixer, 2);  // her source's new place reaches the mixer
      // The school has sounds of its own (its hum, a far drip): the step is what the mix gains over them.
      const Ears quiet = Listen(*engine, *mixer, 14);
      sounds->source->PlayOneShot(step);
      heard[i] = Listen(*engine, *mixer, 14);
      heard[i].left = std::max(0.0, heard[i].left - quiet.left);
      heard[i].right = std::max(0.0, heard[i].right - quiet.right);
      std::printf("HRTF %s, step %s: left %.5f right %.5f\n", mode.hrtf ? "on" : "off", places[i].where,
                  static_cast<double>(heard[i].l()), static_cast<double>(heard[i].r()));
    }
    SCOPED_TRACE(mode.hrtf ? "HRTF on" : "HRTF off");
    EXPECT_GT(heard[0].r(), heard[0].l() * mode.sideRatio) << "with her at his right the right ear hears her louder";
    EXPECT_GT(heard[1].l(), heard[1].r() * mode.sideRatio) << "once she crossed behind him to his left the sides swap";
    EXPECT_LT(heard[2].l() + heard[2].r(), 0.5f * (heard[0].l() + heard[0].r())) << "far off she is quieter";
    EXPECT_GT(heard[2].l() + heard[2].r(), 1e-5f) << "but still heard";
  }
}

TEST(VelmoraSoundLoopbackTest, HrtfIsAppliedWhereTheOutputOffersIt) {
  std::string error;
  auto device = lb::frontend::OpenAlDevice::OpenLoopback(kRate, error);
  ASSERT_NE(device, nullptr) << error;
  lb::frontend::OpenAlDevice* mixer = device.get();
  auto engine = testing_support::MakeEngine(4);
  auto& audio = engine->Get<lb::AudioSystem>();
  audio.SetHrtf(true);  // asked before the output exists: kept and handed on
  audio.SetBackend(std::make_unique<lb::frontend::OpenAlAudioBackend>(std::move(device)));
  std::printf("HRTF available on the loopback output: %s\n", mixer->hrtfAvailable() ? "yes" : "no");
  EXPECT_EQ(mixer->hrtfOn(), mixer->hrtfAvailable());
  audio.SetHrtf(false);
  EXPECT_FALSE(mixer->hrtfOn());
}

}  // namespace
