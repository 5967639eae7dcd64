// Sources on real time, one-shots, clips at a point, master volume and the lip-sync curve.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/LipSyncPlayer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

constexpr float kFrame = 0.0625f;  // exact in binary

// The cast is unchecked, so this is valid only while the engine still runs the null backend.
lb::NullAudioBackend& Backend(lb::Engine& engine) {
  return static_cast<lb::NullAudioBackend&>(engine.Get<lb::AudioSystem>().backend());
}

// Real seconds from Play until isPlaying turns false, stepping whole frames.
float PlayingSeconds(lb::Engine& engine, lb::AudioSource& source, int maxFrames = 400) {
  float elapsed = 0.0f;
  // The frame limit ends the loop for a source that never stops, after 25 s by default. Time is
  // counted in whole frames, so clip lengths in these tests are multiples of 0.0625 s to compare
  // exactly.
  for (int i = 0; i < maxFrames && source.isPlaying(); ++i) {
    engine.Step(kFrame);
    elapsed += kFrame;
  }
  return elapsed;
}

TEST(AudioSource, PlaysForExactlyItsClipLengthOnRealTimeEvenWhenPaused) {
  // The same 1.5 s is expected at normal, stopped and half speed, since audio follows real time
  // and not game time.
  for (float timeScale : {1.0f, 0.0f, 0.5f}) {
    auto engine = testing_support::MakeEngine();
    engine->time().timeScale = timeScale;
    auto* go = engine->CreateGameObject("Radio");
    auto* source = go->AddComponent<lb::AudioSource>();
    source->clip = engine->Get<lb::AudioLibrary>().Register("static", 1.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(PlayingSeconds(*engine, *source), 1.5f) << "time scale " << timeScale;
    EXPECT_EQ(Backend(*engine).started, 1);
    // A voice that has run out is also given back to the backend, not just marked as finished.
    EXPECT_EQ(Backend(*engine).live, 0);
  }
}

TEST(AudioSource, PitchLoopPauseAndTime) {
  auto engine = testing_support::MakeEngine();
  auto* go = engine->CreateGameObject("Radio");
  auto* source = go->AddComponent<lb::AudioSource>();
  source->clip = lb::AudioClip::Create("hum", 1.0f);
  source->pitch = 2.0f;
  source->Play();
  // Twice the pitch plays the 1 s clip in half the time.
  EXPECT_FLOAT_EQ(PlayingSeconds(*engine, *source), 0.5f);

  source->pitch = 1.0f;
  source->loop = true;
  source->Play();
  testing_support::StepFrames(*engine, 20, kFrame);  // 1.25 s
  EXPECT_TRUE(source->isPlaying());
  // The position wraps with the loop: 1.25 s into a 1 s clip is 0.25.
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->Pause();
  // Half a second passes while paused, and the position has to stay where it was.
  testing_support::StepFrames(*engine, 8, kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Backend(*engine).live, 0);
}

TEST(AudioSource, OneShotLayersOverTheClipAndKeepsTheSourcePlaying) {
  auto engine = testing_support::MakeEngine();
  auto* go = engine->CreateGameObject("Stalker");
  auto* source = go->AddComponent<lb::AudioSource>();
  source->clip = lb::AudioClip::Create("breath", 0.5f);
  source->Play();
  source->PlayOneShot(lb::AudioClip::Create("laugh", 2.0f), 0.5f);
  // The one-shot has a voice of its own and does not replace the clip.
  EXPECT_EQ(engine->Get<lb::AudioSystem>().liveVoiceCount(), 2);
  testing_support::StepFrames(*engine, 8, kFrame);  // 0.5 s: the clip is over, the one-shot is not
  EXPECT_EQ(engine->Get<lb::AudioSystem>().liveVoiceCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  // The source counts as playing until its last voice ends: 2 s of one-shot minus the 0.5 s
  // already stepped leaves 1.5.
  EXPECT_FLOAT_EQ(PlayingSeconds(*engine, *source), 1.5f);

  lb::LogCapture log;
  // A null clip is reported as an error and starts no voice.
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "PlayOneShot"));
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, ClipAtPointPlaysFromATemporaryObjectAndDestroyedSourcesGoSilent) {
  auto engine = testing_support::MakeEngine();
  // No source exists for this call, so the engine is passed in and a holder object is created at
  // the given point.
  lb::AudioSource::PlayClipAtPoint(*engine, lb::AudioClip::Create("slam", 0.25f), {3, 0, 4}, 0.8f);
  lb::GameObject* holder = engine->Find("One shot audio");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->transform().position(), lb::Vector3(3, 0, 4));
  EXPECT_TRUE(holder->GetComponent<lb::AudioSource>()->isPlaying());
  // Half a second is twice the length of the clip, so the holder has been removed again by then.
  testing_support::StepFrames(*engine, 8, kFrame);
  EXPECT_EQ(engine->Find("One shot audio"), nullptr);

  auto* go = engine->CreateGameObject("Door");
  auto* source = go->AddComponent<lb::AudioSource>();
  source->clip = lb::AudioClip::Create("creak", 5.0f);
  source->Play();
  // The source is not touched after this. The check goes through the audio system, which must have
  // dropped the voice although 5 s of clip were left.
  engine->Destroy(go);
  testing_support::StepFrames(*engine, 2, kFrame);
  EXPECT_EQ(engine->Get<lb::AudioSystem>().liveVoiceCount(), 0);
}

TEST(AudioListener, MasterVolumeIsClampedAndReachesTheBackend) {
  auto engine = testing_support::MakeEngine();
  auto* cam = engine->CreateGameObject("Camera");
  cam->AddComponent<lb::AudioListener>();
  lb::AudioListener::SetVolume(*engine, 0.3f);
  // The backend is checked after a step, while GetVolume below shows the clamped value straight
  // away: 4 becomes 1.
  engine->Step(kFrame);
  EXPECT_FLOAT_EQ(Backend(*engine).masterVolume, 0.3f);
  lb::AudioListener::SetVolume(*engine, 4.0f);
  EXPECT_FLOAT_EQ(lb::AudioListener::GetVolume(*engine), 1.0f);
}

TEST(LipSyncPlayer, MouthFollowsTheLoudnessOfTheLine) {
  auto engine = testing_support::MakeEngine();
  auto* head = engine->CreateGameObject("Head");
  auto* lips = head->AddComponent<lb::LipSyncPlayer>();
  // 1 s at 8 kHz: silent, loud, silent thirds.
  std::vector<float> samples(8000, 0.0f);
  // At 8000 samples per second the loud part runs from about 0.33 s to 0.67 s. The checks at
  // 0.125, 0.5 and 0.8125 s each fall well inside one of the thirds.
  for (int i = 2667; i < 5333; ++i)
    samples[static_cast<std::size_t>(i)] = 0.8f * std::sin(static_cast<float>(i) * 0.3f);
  auto line = lb::AudioClip::FromSamples("line", samples, 1, 8000);
  EXPECT_FLOAT_EQ(line->length, 1.0f);
  lips->Play(line);
  EXPECT_TRUE(lips->isPlaying());
  testing_support::StepFrames(*engine, 2, kFrame);  // 0.125 s
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 0.0f);
  testing_support::StepFrames(*engine, 6, kFrame);  // 0.5 s
  // The opening is scaled and is not the raw sample level: the samples never exceed 0.8, yet the
  // mouth opens wider than that.
  EXPECT_GT(lips->mouthOpen(), 0.8f);
  testing_support::StepFrames(*engine, 5, kFrame);  // 0.8125 s
  // Fully closed again, so nothing of the loud part lingers at this point.
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 0.0f);
  testing_support::StepFrames(*engine, 3, kFrame);  // 1 s
  EXPECT_FALSE(lips->isPlaying());
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 0.0f);

  // A clip without samples still moves the mouth while it plays.
  lips->Play(lb::AudioClip::Create("spoken", 2.0f));
  // The mouth may be nearly shut on any single frame, so the widest opening over 1 s, half of the
  // clip, is what counts.
  float widest = 0.0f;
  for (int i = 0; i < 16; ++i) {
    engine->Step(kFrame);
    widest = std::max(widest, lips->mouthOpen());
  }
  EXPECT_GT(widest, 0.5f);
}

}  // namespace
