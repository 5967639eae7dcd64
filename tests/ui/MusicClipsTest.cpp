// The game's synthesized music and encounter sounds, listened to by numbers: every clip is finite,
// within range and not silent; the music loops without a seam; the calm drone sits low and the
// danger layer high. With LASTBELL_SOUND_WAV_DIR set, every clip is also written there as a WAV
// file (16-bit mono) to listen to or to draw (tools/sound-spectrogram).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

// Kept apart from the one-shots because only these are also tested for their wrap. The names must
// match those in the recipes file, or Clip finds nothing to measure.
const char* const kLoops[] = {"Music_Calm", "Music_Chase", "Music_Danger"};
const char* const kOneShots[] = {"Stab_1",    "Stab_2",   "Stab_3",      "Slice",    "DoorSlam", "PowerSwitch",
                                 "JumpScare", "NeckSnap", "SneakAttack", "Murmur_1", "Murmur_2", "Murmur_3"};

struct Levels {
  float peak = 0.0f;
  float rms = 0.0f;
  bool finite = true;
};

// Peak, RMS and finiteness in one pass.
Levels Measure(const std::vector<float>& s) {
  Levels l;
  double sum = 0.0;
  for (float v : s) {
    // The flag is needed because the peak would hide a NaN: std::max keeps its first argument when
    // the comparison with a NaN is false.
    l.finite = l.finite && std::isfinite(v);
    l.peak = std::max(l.peak, std::fabs(v));
    sum += static_cast<double>(v) * v;
  }
  // Dividing by at least 1 gives an empty clip an RMS of 0 instead of 0/0.
  l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(1, s.size()))));
  return l;
}

// The jump from the last sample back to the first, against the steps inside the clip: a seamless
// loop's wrap is no larger than the clip's own 99.9th-percentile step.
struct Seam {
  float wrap = 0.0f;
  float innerStep = 0.0f;
};

// Needs at least two samples, since it reads both ends and one entry of the step list.
Seam MeasureSeam(const std::vector<float>& s) {
  std::vector<float> steps;
  steps.reserve(s.size());
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  // With 44100 samples there are 44099 steps and the index is 44054, so the 44 largest steps are
  // ignored. A few sharp attacks inside the clip therefore cannot excuse an equally large jump at
  // the wrap.
  const size_t at = steps.size() * 999 / 1000;
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
  return {std::fabs(s.front() - s.back()), steps[at]};
}

// In-place radix-2 transform; the size must be a power of two. The result is not scaled, which
// does not matter to the centroid because it is a ratio of powers.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Reorders the input by bit-reversed index, with j counting upwards from its top bit. For n = 8,
  // index 1 pairs with 4 and 3 with 6. The test i < j swaps each pair once; without it the second
  // visit would undo the swap.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Merges transforms of half the length into longer ones, doubling each time until one spans the
  // whole array.
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1.0;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Power-weighted mean frequency (Hz) over Hann-windowed frames of 2048 samples.
double SpectralCentroid(const lb::AudioClip& clip) {
  constexpr size_t kN = 2048;
  std::vector<double> power(kN / 2, 0.0);
  std::vector<std::complex<double>> frame(kN);
  // Frames do not overlap, and a tail shorter than 2048 samples is left out. A clip shorter than
  // one frame yields 0.
  for (size_t start = 0; start + kN <= clip.samples.size(); start += kN) {
    for (size_t i = 0; i < kN; ++i)
      frame[i] = clip.samples[start + i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / (kN - 1)));
    Fft(frame);
    // Only the lower half is summed, as the spectrum of real samples is mirrored in the upper
    // half.
    for (size_t k = 0; k < kN / 2; ++k) power[k] += std::norm(frame[k]);
  }
  double weighted = 0.0, total = 0.0;
  // Bin 0 is the constant offset and is skipped. Bin k stands for k * frequency / 2048, so at
  // 44100 Hz bin 10 lies near 215 Hz.
  for (size_t k = 1; k < kN / 2; ++k) {
    weighted += power[k] * static_cast<double>(k) * clip.frequency / kN;
    total += power[k];
  }
  return total > 0.0 ? weighted / total : 0.0;
}

void WriteWav(const std::string& path, const lb::AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  // Both helpers write the bytes as they lie in memory, which matches the little-endian order of
  // WAV on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(clip.frequency));
  u32(static_cast<std::uint32_t>(clip.frequency * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // Expects samples within -1 to 1: 1.0 becomes 32767, while 1.1 would give 36044, more than 16
  // bits can hold.
  for (float v : clip.samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
}

class MusicClips : public ::testing::Test {
 protected:
  // Synthesis runs once for the suite and the tests share the clips. The engine is released into a
  // static pointer, so TearDownTestSuite has to delete it.
  static void SetUpTestSuite() {
    engine_ = testing_support::MakeEngine().release();
    lb::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    lb::SoundRecipes::LoadFile(lb::AssetPaths::Resolve("sounds/recipes.json"), engine_->Get<lb::AudioLibrary>());
    synthesisMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Saved here because the capture ends with this function, before any test can ask it.
    errors_ = log.Count(lb::LogLevel::Error);
    if (const char* dir = std::getenv("LASTBELL_SOUND_WAV_DIR")) {
      for (const std::string& name : engine_->Get<lb::AudioLibrary>().Names())
        WriteWav(std::string(dir) + "/" + name + ".wav", *Clip(name.c_str()));
    }
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }
  static lb::AudioClipPtr Clip(const char* name) { return engine_->Get<lb::AudioLibrary>().Get(name); }

  static lb::Engine* engine_;
  static double synthesisMs_;
  static int errors_;
};

lb::Engine* MusicClips::engine_ = nullptr;
double MusicClips::synthesisMs_ = 0.0;
int MusicClips::errors_ = 0;

TEST_F(MusicClips, EveryClipIsFiniteInRangeAndAudible) {
  EXPECT_EQ(errors_, 0);
  std::printf("synthesis of every recipe: %.0f ms\n", synthesisMs_);
  for (const char* const* names : {std::begin(kLoops), std::begin(kOneShots)}) {
    // The two lists differ in length, so the end is chosen by which list the loop is on.
    const char* const* end = names == std::begin(kLoops) ? std::end(kLoops) : std::end(kOneShots);
    for (const char* const* name = names; name != end; ++name) {
      const lb::AudioClipPtr clip = Clip(*name);
      ASSERT_TRUE(clip && clip->hasSamples()) << *name;
      const Levels l = Measure(clip->samples);
      // The floor of 1e-9 keeps the logarithm finite for a silent clip, which prints as -180 dBFS;
      // an RMS of 0.1 prints as -20.
      std::printf("%-13s %6.2f s  peak %.3f  rms %.3f (%5.1f dBFS)  centroid %6.0f Hz\n", *name, clip->length, l.peak,
                  l.rms, 20.0 * std::log10(std::max(1e-9f, l.rms)), SpectralCentroid(*clip));
      EXPECT_TRUE(l.finite) << *name;
      EXPECT_LE(l.peak, 0.95f + 1e-4f) << *name << " leaves no headroom";
      EXPECT_GE(l.peak, 0.4f) << *name;
      EXPECT_GT(l.rms, 0.03f) << *name << " is nearly silent";
    }
  }
}

TEST_F(MusicClips, TheMusicLoopsWithoutASeam) {
  for (const char* name : kLoops) {
    const lb::AudioClipPtr clip = Clip(name);
    ASSERT_TRUE(clip && clip->hasSamples()) << name;
    EXPECT_GE(clip->length, 4.0f) << name;
    const Seam seam = MeasureSeam(clip->samples);
    std::printf("%-13s wrap step %.5f, inner 99.9%% step %.5f\n", name, seam.wrap, seam.innerStep);
    EXPECT_LE(seam.wrap, seam.innerStep) << name;
    // The loop carries on at the same loudness across the wrap (no fade at either end).
    const size_t tenth = clip->samples.size() / 10;
    // Compares the first and last tenth, 1 s each for a 10 s loop. The bounds of 0.5 and 2 allow
    // about 6 dB either way.
    const std::vector<float> head(clip->samples.begin(), clip->samples.begin() + static_cast<std::ptrdiff_t>(tenth));
    const std::vector<float> tail(clip->samples.end() - static_cast<std::ptrdiff_t>(tenth), clip->samples.end());
    const float ratio = Measure(head).rms / Measure(tail).rms;
    EXPECT_GT(ratio, 0.5f) << name;
    EXPECT_LT(ratio, 2.0f) << name;
  }
}

TEST_F(MusicClips, TheCalmDroneSitsLowAndTheDangerLayerHigh) {
  const double calm = SpectralCentroid(*Clip("Music_Calm"));
  const double chase = SpectralCentroid(*Clip("Music_Chase"));
  const double danger = SpectralCentroid(*Clip("Music_Danger"));
  // Only calm and danger have fixed limits; chase just has to fall between them.
  EXPECT_LT(calm, 400.0);
  EXPECT_GT(danger, 1500.0);
  EXPECT_LT(calm, chase);
  EXPECT_LT(chase, danger);
}

}  // namespace
