// espeak-ng as her voice: the counting line of every shipped language is audible and of a
// plausible length, whispering changes the sound, and the clip bank keeps the lines in the data
// folder's cache — the second run reads them back without speaking (same samples), and a damaged
// entry is spoken again and replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/SpeechEspeak.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/audio/SpeechClipBank.h"
#include "stalker/VelmoraVoiceTable.h"
#include "support/TestEngine.h"

namespace {

float Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

lb::SpeechVoice Voice(const std::string& language, bool whisper = false) {
  lb::SpeechVoice v;
  v.language = language;
  v.whisper = whisper;
  v.rate = 104;
  v.pitch = 38;
  v.range = 22;
  return v;
}

TEST(SpeechEspeakTest, EveryLanguagesCountingIsAudibleAndOfAPlausibleLength) {
  auto speech = lb::frontend::CreateEspeakSpeech();
  for (const char* code : {"en", "de", "es", "fr", "pl"}) {
    const VelmoraVoiceTable table = VelmoraVoiceTable::Load(code);
    ASSERT_EQ(table.speech, code);
    for (const int k : {0, 9}) {
      const std::string& text = table.Set(VoiceSet::CountToTen)[static_cast<std::size_t>(k)];
      for (const bool whisper : {false, true}) {
        std::vector<float> samples;
        std::string error;
        ASSERT_TRUE(speech->Speak(Voice(code, whisper), text, samples, error)) << code << " " << text << ": " << error;
        const float seconds = static_cast<float>(samples.size()) / static_cast<float>(speech->SampleRate());
        const float rms = Rms(samples);
        EXPECT_GT(rms, 0.03f) << code << " \"" << text << "\" whisper " << whisper;
        // "One..." is a word and a pause; "Ten. Ready or not, here I come." a sentence.
        EXPECT_GT(seconds, 0.3f) << code << " " << text;
        EXPECT_LT(seconds, k == 0 ? 2.5f : 8.0f) << code << " " << text;
        for (float s : samples) ASSERT_LE(std::fabs(s), 1.0f);
      }
    }
  }
}

TEST(SpeechEspeakTest, TheWhisperSoundsDifferentFromTheVoice) {
  auto speech = lb::frontend::CreateEspeakSpeech();
  std::vector<float> spoken, whispered;
  std::string error;
  ASSERT_TRUE(speech->Speak(Voice("en"), "I know you're in this room.", spoken, error)) << error;
  ASSERT_TRUE(speech->Speak(Voice("en", true), "I know you're in this room.", whispered, error)) << error;
  ASSERT_FALSE(spoken.empty());
  ASSERT_FALSE(whispered.empty());
  EXPECT_NE(spoken, whispered);
  // A whisper has no voiced pitch: far more sign changes per second than a sung vowel.
  auto crossings = [](const std::vector<float>& v) {
    int n = 0;
    for (std::size_t i = 1; i < v.size(); ++i) n += (v[i - 1] < 0.0f) != (v[i] < 0.0f);
    return static_cast<float>(n) / static_cast<float>(v.size());
  };
  EXPECT_GT(crossings(whispered), crossings(spoken) * 1.5f);
}

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SpeechEspeakTest, TheCacheIsReusedOnTheNextRunAndADamagedEntryIsSpokenAgain) {
  const std::string folder = testing_support::ScratchFolder() + "Cache/";
  lb::SoundClipCache::SetFolder(folder);
  auto speech = lb::frontend::CreateEspeakSpeech();
  lb::SpeechSynth::Install(speech);
  const std::string text = "Seven...";
  const lb::SpeechVoice voice = Voice("en");
  char name[40];
  std::snprintf(name, sizeof name, "sound-%016llx.bin",
                static_cast<unsigned long long>(lb::SpeechClipBank::KeyOf(*speech, text, voice)));
  const std::string entry = folder + name;

  struct Run {
    int spoken, hits, damaged;
    std::vector<float> samples;
  };
  auto run = [&] {
    auto engine = testing_support::MakeEngine();
    lb::SpeechClipBank& bank = engine->Get<lb::SpeechClipBank>();
    lb::SpokenLinePtr line = bank.Request(text, voice);
    EXPECT_TRUE(bank.WaitIdle(10.0));
    EXPECT_TRUE(line->ready());
    return Run{bank.spokenCount(), bank.cacheHitCount(), bank.damagedCount(),
               line->ready() ? line->clip()->samples : std::vector<float>()};
  };

  const Run first = run();
  EXPECT_EQ(first.spoken, 1);
  EXPECT_EQ(first.hits, 0);
  ASSERT_TRUE(std::filesystem::exists(entry));
  const std::vector<char> stored = Bytes(entry);

  const Run second = run();
  EXPECT_EQ(second.spoken, 0);
  EXPECT_EQ(second.hits, 1);
  EXPECT_EQ(second.samples, first.samples);
  EXPECT_EQ(Bytes(entry), stored);

  // Cut in half, then one flipped byte in the samples: each is found, spoken again and replaced.
  for (const bool truncate : {true, false}) {
    std::vector<char> damaged = stored;
    if (truncate)
      damaged.resize(damaged.size() / 2);
    else
      damaged[damaged.size() - 7] ^= 0x5a;
    std::ofstream(entry, std::ios::binary | std::ios::trunc)
        .write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    const Run again = run();
    EXPECT_EQ(again.damaged, 1) << (truncate ? "truncated" : "flipped");
    EXPECT_EQ(again.spoken, 1);
    EXPECT_GT(Rms(again.samples), 0.03f);
    // The library's output may differ by a few samples from one speaking to the next, so the
    // replacement is checked by reading it back: a clean hit with the samples just spoken.
    const Run after = run();
    EXPECT_EQ(after.damaged, 0);
    EXPECT_EQ(after.hits, 1);
    EXPECT_EQ(after.spoken, 0);
    EXPECT_EQ(after.samples, again.samples);
  }
  lb::SpeechSynth::Install(nullptr);
  lb::SoundClipCache::SetFolder("");
}

// The library opens a voice name as a file below its data folder, so a name that is a path reaches
// any file. A pipe stands at the end of such a path: had the library opened it, it would wait there
// for a writer, and the test's own non-blocking writer would find it open.
TEST(SpeechEspeakTest, AVoiceNameThatIsAPathOpensNothing) {
  const std::string pipe = testing_support::ScratchFolder() + "voice";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string traversal;
  for (int i = 0; i < 16; ++i) traversal += "../";
  traversal += pipe.substr(1);
  auto speech = lb::frontend::CreateEspeakSpeech();
  lb::SpeechVoice byLanguage = Voice("en"), byVariant = Voice("en");
  byLanguage.language = traversal;
  byVariant.variant = traversal;
  for (const lb::SpeechVoice& voice : {byLanguage, byVariant}) {
    auto spoken = std::async(std::launch::async, [&] {
      std::vector<float> samples;
      std::string error;
      const bool ok = speech->Speak(voice, "Hello.", samples, error);
      return std::make_pair(ok, error);
    });
    const bool finished = spoken.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_LT(writer, 0) << "the library has the pipe open for reading";
    if (writer >= 0) ::close(writer);  // lets it read an empty file and go on
    EXPECT_TRUE(finished);
    const auto [ok, error] = spoken.get();
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("among"), std::string::npos) << error;
  }
  std::vector<float> samples;
  std::string error;
  EXPECT_TRUE(speech->Speak(Voice("de"), "Eins.", samples, error)) << error;
}

}  // namespace
