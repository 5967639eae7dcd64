// Sounds synthesized from recipes: shape, peak, reproducibility, and bad recipes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

lb::Json Step(unsigned seed) {
  return lb::Json::parse(R"({"name": "Step", "length": 0.25, "peak": 0.5, "seed": )" + std::to_string(seed) + R"(,
    "layers": [{"type": "noise", "attack": 0.001, "decay": 0.02, "lowpass": 3000, "highpass": 150},
               {"type": "tone", "frequency": 100, "sweepTo": 60, "gain": 0.5, "decay": 0.04}]})");
}

float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

TEST(SoundRecipes, AClipHasItsLengthPeakAndDecay) {
  std::string error;
  const lb::AudioClipPtr clip = lb::SoundRecipes::Synthesize(Step(3), 22050, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->length, 0.25f, 1e-3f);
  ASSERT_TRUE(clip->hasSamples());
  float peak = 0.0f;
  for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.5f, 1e-4f);
  // Loud at the start, near silence at the end, no click on the last sample.
  EXPECT_GT(Rms(clip->samples, 0, 1000), 20.0f * Rms(clip->samples, 4500, 5500));
  EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
  // The same seed gives the same sound; another seed another one.
  EXPECT_EQ(lb::SoundRecipes::Synthesize(Step(3), 22050, error)->samples, clip->samples);
  EXPECT_NE(lb::SoundRecipes::Synthesize(Step(4), 22050, error)->samples, clip->samples);
}

TEST(SoundRecipes, BadRecipesAreErrorsAndTheRestLoad) {
  auto engine = testing_support::MakeEngine();
  auto& library = engine->Get<lb::AudioLibrary>();
  lb::LogCapture log;
  const lb::Json document = lb::Json::parse(R"({"clips": [
      {"name": "Good", "length": 0.1, "layers": [{"type": "noise", "decay": 0.02}]},
      {"name": "Long", "length": 60, "layers": [{"type": "noise"}]},
      {"name": "Odd", "length": 0.1, "layers": [{"type": "granular"}]},
      {"name": "Shrill", "length": 0.1, "layers": [{"type": "tone", "frequency": 40000}]},
      {"length": 0.1, "layers": [{"type": "noise"}]},
      {"name": "Empty", "length": 0.1, "layers": []}]})");
  EXPECT_EQ(lb::SoundRecipes::LoadDocument(document, library, "test"), 1);
  EXPECT_TRUE(library.Has("Good"));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 5);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "unknown layer type \"granular\""));
  EXPECT_EQ(lb::SoundRecipes::LoadFile("/nonexistent/recipes.json", library), 0);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 6);
}

TEST(SoundRecipes, TheGamesRecipesAllLoad) {
  auto engine = testing_support::MakeEngine();
  auto& library = engine->Get<lb::AudioLibrary>();
  lb::LogCapture log;
  EXPECT_GE(lb::SoundRecipes::LoadFile(lb::AssetPaths::Resolve("sounds/recipes.json"), library), 9);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
  for (const char* name : {"Footstep_Floor_1", "Footstep_Ladder_2", "Footstep_Water_3"})
    EXPECT_TRUE(library.Has(name)) << name;
}

}  // namespace
