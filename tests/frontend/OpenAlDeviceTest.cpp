// The real OpenAL Soft mixer through its loopback device: where a sound sits relative to the
// listener must show in the stereo output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "frontend/OpenAlDevice.h"

namespace {

using lb::Vector3;
using lb::frontend::OpenAlDevice;
using lb::frontend::VoiceSettings;

constexpr int kRate = 44100;

std::vector<float> Tone(float hz, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / kRate);
  return s;
}

struct Loudness {
  double left = 0, right = 0;
};

// The mixer ramps gain changes over a few milliseconds: the first block after a change is skipped.
Loudness Measure(OpenAlDevice& device, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  device.Render(std::span<float>(out.data(), std::size_t{1024} * 2));
  device.Render(out);
  Loudness l;
  for (int i = 0; i < frames; ++i) {
    l.left += out[static_cast<size_t>(i) * 2] * out[static_cast<size_t>(i) * 2];
    l.right += out[static_cast<size_t>(i) * 2 + 1] * out[static_cast<size_t>(i) * 2 + 1];
  }
  l.left = std::sqrt(l.left / frames);
  l.right = std::sqrt(l.right / frames);
  return l;
}

class OpenAlLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    device = OpenAlDevice::OpenLoopback(kRate, error);
    ASSERT_NE(device, nullptr) << error;
    const std::vector<float> tone = Tone(440.0f, 1.0f);
    buffer = device->CreateBuffer(std::span<const float>(tone), kRate);
    ASSERT_NE(buffer, 0u);
  }
  std::unique_ptr<OpenAlDevice> device;
  unsigned buffer = 0;
};

// The listener faces +z (the game's forward); a source at +x is on its right. The same holds
// when the listener turns round: then +x is on its left.
TEST_F(OpenAlLoopback, SideOfTheListenerShowsInTheStereoChannels) {
  struct Case {
    Vector3 forward;
    Vector3 source;
    bool louderRight;
  } cases[] = {
      {{0, 0, 1}, {3, 0, 0}, true},
      {{0, 0, 1}, {-3, 0, 0}, false},
      {{0, 0, -1}, {3, 0, 0}, false},
      {{1, 0, 0}, {0, 0, -3}, true},  // facing +x, -z is on the right in a left-handed world
  };
  for (const Case& c : cases) {
    device->StopAll();
    device->SetListener({0, 0, 0}, c.forward, {0, 1, 0});
    VoiceSettings s;
    s.position = c.source;
    const int voice = device->Play(buffer, s);
    ASSERT_GE(voice, 0);
    const Loudness l = Measure(*device, 4096);
    EXPECT_GT(l.left + l.right, 0.01) << "no sound at all";
    if (c.louderRight) {
      EXPECT_GT(l.right, l.left * 1.5) << "source " << c.source.x << "," << c.source.z;
    } else {
      EXPECT_GT(l.left, l.right * 1.5) << "source " << c.source.x << "," << c.source.z;
    }
  }
}

TEST_F(OpenAlLoopback, DistanceMasterVolumeAndStop) {
  device->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  VoiceSettings near;
  near.position = {0, 0, 2};
  near.loop = true;
  const int voice = device->Play(buffer, near);
  ASSERT_GE(voice, 0);
  const Loudness atTwo = Measure(*device, 4096);

  VoiceSettings far = near;
  far.position = {0, 0, 20};
  device->Update(voice, far);
  const Loudness atTwenty = Measure(*device, 4096);
  EXPECT_LT(atTwenty.left + atTwenty.right, (atTwo.left + atTwo.right) * 0.5);

  device->Update(voice, near);
  device->SetMasterVolume(0.0f);
  const Loudness muted = Measure(*device, 4096);
  EXPECT_LT(muted.left + muted.right, 1e-4);
  device->SetMasterVolume(1.0f);

  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  const Loudness stopped = Measure(*device, 4096);
  EXPECT_LT(stopped.left + stopped.right, 1e-4);
}

TEST_F(OpenAlLoopback, EveryVoiceBusyDropsTheSound) {
  VoiceSettings s;
  s.loop = true;
  for (int i = 0; i < OpenAlDevice::kVoiceCount; ++i) ASSERT_GE(device->Play(buffer, s), 0);
  EXPECT_EQ(device->Play(buffer, s), -1);
  device->StopAll();
  EXPECT_GE(device->Play(buffer, s), 0);
}

}  // namespace
