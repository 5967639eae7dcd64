// Sounds synthesized from recipes: shape, peak, reproducibility, and bad recipes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "support/TestEngine.h"

namespace {

// Builds small recipes as JSON, synthesizes them and measures the resulting samples, then loads
// whole recipe documents into an engine's AudioLibrary and counts what was registered and logged.
// The cache test sends one document through three engines that share a folder on disk: the first
// load fills it, the second must agree with the first, and the third meets an entry whose bytes
// were changed in between. The folder is static state, so that test sets it before its first load
// and again at its end.
lb::Json Step(unsigned seed) {
  return lb::Json::parse(R"({"name": "Step", "length": 0.25, "peak": 0.5, "seed": )" + std::to_string(seed) + R"(,
    "layers": [{"type": "noise", "attack": 0.001, "decay": 0.02, "lowpass": 3000, "highpass": 150},
               {"type": "tone", "frequency": 100, "sweepTo": 60, "gain": 0.5, "decay": 0.04}]})");
}

// Root mean square over the half-open range [from, to), summed in double so that thousands of
// small squares keep their precision. The range must not be empty, since its size is the divisor,
// and to must not exceed s.size().
float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

TEST(SoundRecipes, AClipHasItsLengthPeakAndDecay) {
  std::string error;
  const lb::AudioClipPtr clip = lb::SoundRecipes::Synthesize(Step(3), 22050, error);
  ASSERT_TRUE(clip) << error;
  // 0.25 s at 22050 Hz is 5512.5 samples, so a whole number of samples cannot match the length
  // exactly. The window from 4500 to 5500 used below still ends inside the clip.
  EXPECT_NEAR(clip->length, 0.25f, 1e-3f);
  ASSERT_TRUE(clip->hasSamples());
  // Takes the largest magnitude of either sign, because the extreme sample may be a negative one.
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

// Five of the six clips are bad, each in its own way: too long, unknown layer type, tone too high,
// no name, no layers. Each costs one error, and the return value counts the single clip that
// loaded.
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
  // The capture is cumulative: five errors from the document plus one for the file that does not
  // exist.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 6);
}

// Each broken recipe file found in the wild: one error line naming the file and the member, the
// broken clip silent under its name (whatever plays it goes on quietly), the rest synthesized. A
// file that cannot be read at all is one line, and every sound is silence.
TEST(SoundRecipes, EachBrokenRecipeIsOneLineAndASilentClip) {
  const std::string folder = testing_support::ScratchFolder();
  const std::string good = R"({"name": "Good", "length": 0.1, "layers": [{"type": "noise", "decay": 0.02}]})";
  auto document = [&](const std::string& broken, const std::string& frequency = "22050") {
    return R"({"frequency": )" + frequency + R"(, "clips": [)" + good + "," + broken + "]}";
  };
  auto clip = [](const std::string& members, const std::string& layer = R"({"type": "noise"})") {
    return R"({"name": "Slam", "length": 0.2, )" + members + R"("layers": [)" + layer + "]}";
  };
  enum class Slam { Silent, Sounds, Absent };  // the broken clip afterwards
  struct Case {
    std::string text;
    const char* member;  // named in the one error line; empty: the file itself is refused
    bool others;         // the good clip still loads
    Slam slam = Slam::Silent;
  };
  const Case cases[] = {
      {document(clip(R"("loop": "yes", )")), ": clips[1].loop: expected true or false, got \"yes\"", true},
      {document(R"({"name": 5, "length": 0.2, "layers": [{"type": "noise"}]})"), ": clips[1].name: expected a text",
       true, Slam::Absent},
      {document(clip("", R"({"type": "noise", "filter": {"band": "x"}})")),
       ": clips[1].layers[0].filter.band: expected true or false", true},
      {document(clip(R"("frequency": 1e10, )")), ": clips[1].frequency: expected a whole number from 8000 to 96000",
       true},
      {document(clip(R"("seed": -1, )")), ": clips[1].seed: expected a whole number from 0", true},
      {document(clip(R"("seed": 1e20, )")), ": clips[1].seed: expected a whole number from 0", true},
      // A sample rate out of range gives the default rate to the whole file.
      {document(clip(""), "2147483648"), ": frequency: expected a whole number from 8000 to 96000", true, Slam::Sounds},
      {document(clip("", R"({"type": "noise", "delay": 1e30})")), ": clips[1].layers[0].delay: expected a number",
       true},
      {std::string(100000, '[') + std::string(100000, ']'), ": line 1, column 65: nested deeper than 64", false},
      // Minutes of work for one clip: refused before any of it is rendered.
      {document(R"({"name": "Slam", "length": 10, "frequency": 96000,
                    "layers": [{"type": "shepard", "frequency": 20, "voices": 8, "octaves": 8}]})"),
       ": clips[1]: takes 62 million voice samples to render, more than the 48 million a clip may", true},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "recipes.json";
    std::string error;
    ASSERT_TRUE(lb::FileSystem::WriteAllText(path, c.text, error)) << error;
    auto engine = testing_support::MakeEngine();
    auto& library = engine->Get<lb::AudioLibrary>();
    lb::LogCapture log;
    lb::SoundRecipes::LoadFile(path, library);
    const auto lines = log.Entries();
    ASSERT_EQ(lines.size(), 1u) << c.member;
    EXPECT_EQ(lines[0].level, lb::LogLevel::Error);
    EXPECT_EQ(lines[0].text.find("Sound recipes " + path + c.member), 0u) << lines[0].text;
    EXPECT_EQ(library.Has("Good") && library.Get("Good")->hasSamples(), c.others) << c.member;
    // Silence either way: as a stand-in of its own or, with the file refused, of any name.
    EXPECT_EQ(library.Has("Slam"), c.slam != Slam::Absent) << c.member;
    if (c.slam != Slam::Absent) {
      EXPECT_EQ(library.Get("Slam")->hasSamples(), c.slam == Slam::Sounds) << c.member;
      EXPECT_GT(library.Get("Slam")->length, 0.0f);
    }
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << "asking for the clips adds nothing";
  }
  // A pipe or a device in the file's place is refused at once, not read.
  ASSERT_EQ(::mkfifo((folder + "pipe.json").c_str(), 0600), 0);
  for (const std::string& path : {folder + "pipe.json", std::string("/dev/zero")}) {
    auto engine = testing_support::MakeEngine();
    lb::LogCapture log;
    EXPECT_EQ(lb::SoundRecipes::LoadFile(path, engine->Get<lb::AudioLibrary>()), 0);
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, path + ": is not a regular file")) << path;
  }
}

// Without samples (the headless game) every clip is exactly as long as its rendering, so whatever
// waits for a clip to end waits the same; a broken recipe is refused the same way.
TEST(SoundRecipes, ALengthOnlyClipIsAsLongAsItsRendering) {
  const char* recipes[] = {
      R"({"name": "Shot", "length": 0.2137, "layers": [{"type": "noise", "decay": 0.05}]})",
      R"({"name": "Low", "length": 1.3, "frequency": 11025, "layers": [{"type": "tone", "frequency": 80}]})",
      R"({"name": "Loop", "length": 2.71, "loop": true, "layers": [{"type": "noise", "lowpass": 400}]})",
  };
  for (const char* text : recipes) {
    const lb::Json recipe = lb::Json::parse(text);
    std::string error;
    const lb::AudioClipPtr rendered = lb::SoundRecipes::Synthesize(recipe, 22050, error);
    ASSERT_TRUE(rendered) << error;
    lb::DataProblems problems;
    const lb::AudioClipPtr counted = lb::SoundRecipes::LengthOnly(lb::DataNode(recipe, {}, problems), 22050);
    ASSERT_TRUE(counted) << text;
    EXPECT_EQ(counted->length, rendered->length) << text;
    EXPECT_EQ(counted->frequency, rendered->frequency) << text;
    EXPECT_EQ(counted->name, rendered->name);
    EXPECT_FALSE(counted->hasSamples());
  }
  lb::DataProblems problems;
  const lb::Json noLayers = lb::Json::parse(R"({"name": "Empty", "length": 1.0, "layers": []})");
  EXPECT_FALSE(lb::SoundRecipes::LengthOnly(lb::DataNode(noLayers, {}, problems), 22050));
  EXPECT_EQ(problems.count(), 1);

  // A whole document loads the same names and lengths either way.
  auto full = testing_support::MakeEngine();
  auto quiet = testing_support::MakeEngine();
  const std::string path = lb::AssetPaths::Resolve("sounds/recipes.json");
  lb::SoundRecipes::LoadFile(path, full->Get<lb::AudioLibrary>());
  lb::SoundRecipes::SetSamplesWanted(false);
  lb::SoundRecipes::LoadFile(path, quiet->Get<lb::AudioLibrary>());
  lb::SoundRecipes::SetSamplesWanted(true);
  for (const char* name : {"Footstep_Floor_1", "Music_Chase", "DoorSlam"}) {
    const lb::AudioClipPtr a = full->Get<lb::AudioLibrary>().Get(name);
    const lb::AudioClipPtr b = quiet->Get<lb::AudioLibrary>().Get(name);
    ASSERT_TRUE(a && b) << name;
    EXPECT_EQ(a->length, b->length) << name;
    EXPECT_TRUE(a->hasSamples()) << name;
    EXPECT_FALSE(b->hasSamples()) << name;
  }
}

TEST(SoundRecipes, TheGamesRecipesAllLoad) {
  auto engine = testing_support::MakeEngine();
  auto& library = engine->Get<lb::AudioLibrary>();
  lb::LogCapture log;
  // A lower bound rather than an exact count, so adding recipes to the game does not break the
  // test.
  EXPECT_GE(lb::SoundRecipes::LoadFile(lb::AssetPaths::Resolve("sounds/recipes.json"), library), 9);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
  for (const char* name : {"Footstep_Floor_1", "Footstep_Ladder_2", "Footstep_Water_3"})
    EXPECT_TRUE(library.Has(name)) << name;
}

}  // namespace

namespace {

// The clip cache hands back exactly what was synthesized; an edited recipe misses; a damaged entry
// is never trusted: it is reported once, removed, and the clip synthesized again.
TEST(SoundClipCache, ReturnsTheSynthesizedSamplesAndRebuildsADamagedEntry) {
  const std::string folder = testing_support::ScratchFolder() + "sound-cache/";
  // An entry left by an earlier run could turn the first load into a cache hit, and the test would
  // no longer start from synthesis.
  std::filesystem::remove_all(folder);
  lb::SoundClipCache::SetFolder(folder);
  const lb::Json doc = lb::Json::parse(R"({"clips": [)" + Step(3).dump() + "]}");
  // Separate engines give each load its own library, so a clip loaded earlier cannot satisfy a
  // later load from memory.
  auto e1 = testing_support::MakeEngine(), e2 = testing_support::MakeEngine(), e3 = testing_support::MakeEngine();
  auto& first = e1->Get<lb::AudioLibrary>();
  auto& second = e2->Get<lb::AudioLibrary>();
  auto& third = e3->Get<lb::AudioLibrary>();
  ASSERT_EQ(lb::SoundRecipes::LoadDocument(doc, first, "test"), 1);
  std::vector<std::filesystem::path> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder)) entries.push_back(e.path());
  ASSERT_EQ(entries.size(), 1u) << "one entry per clip, no temporary file left";
  ASSERT_EQ(lb::SoundRecipes::LoadDocument(doc, second, "test"), 1);
  ASSERT_TRUE(first.Get("Step") && second.Get("Step"));
  EXPECT_EQ(first.Get("Step")->samples, second.Get("Step")->samples);

  // The key covers the recipe's serialized text and the sample rate. The Hit further down shows
  // that this is the key LoadDocument stored the clip under.
  const std::uint64_t key = lb::SoundClipCache::KeyOf(Step(3).dump(), 22050);
  EXPECT_NE(key, lb::SoundClipCache::KeyOf(Step(4).dump(), 22050)) << "an edited recipe is another entry";
  EXPECT_NE(key, lb::SoundClipCache::KeyOf(Step(3).dump(), 44100));

  {  // flip bytes in the middle of the samples
    // Opening with both in and out keeps the existing contents, where out alone would truncate the
    // file. The enclosing block closes the stream, so the bytes are on disk before the third load
    // reads them.
    std::fstream f(entries[0], std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(200);
    f.write("\x7f\x7f\x7f\x7f", 4);
  }
  lb::LogCapture log;
  ASSERT_EQ(lb::SoundRecipes::LoadDocument(doc, third, "test"), 1);
  EXPECT_EQ(log.Count(lb::LogLevel::Warning), 1);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, "damaged"));
  EXPECT_EQ(third.Get("Step")->samples, first.Get("Step")->samples);
  int frequency = 0;
  std::vector<float> samples;
  // Reads the entry directly, to show that the third load replaced the damaged file on disk and
  // did not just synthesize the clip in memory.
  EXPECT_EQ(lb::SoundClipCache::Load(key, frequency, samples), lb::SoundClipCache::Lookup::Hit) << "rewritten";
  // A truncated entry is damaged too.
  std::filesystem::resize_file(entries[0], 30);
  EXPECT_EQ(lb::SoundClipCache::Load(key, frequency, samples), lb::SoundClipCache::Lookup::Damaged);
  lb::SoundClipCache::SetFolder("");
}

}  // namespace
