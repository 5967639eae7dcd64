// Her voice in the real school, with a fake speech engine whose clips are known: a quarter second
// of silence, half a second of a 220 Hz tone, a quarter second of silence. Which line wins when
// lines meet, the counting never cut off, the mouth following the clip, the subtitle in the
// player's language and style, the dump and the `say` command; and, with espeak-ng itself and an
// empty data folder, that no frame waits for the speaking.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StalkerSchoolScene.h"
#include "config/ConfigManager.h"
#include "config/GameSettings.h"
#include "frontend/SpeechEspeak.h"
#include "localization/LanguageManager.h"
#include "platform/audio/LipSyncPlayer.h"
#include "platform/audio/SoundClipCache.h"
#include "platform/audio/SpeechClipBank.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/storage/JsonFile.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraFace.h"
#include "stalker/VelmoraFacialControl.h"
#include "stalker/VelmoraMoodController.h"
#include "stalker/VelmoraSounds.h"
#include "support/TestEngine.h"
#include "uikit/SubtitleLine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRate = 22050;
constexpr float kLead = 0.25f, kTone = 0.5f, kTail = 0.25f;

class FakeSpeech : public lb::SpeechSynth {
 public:
  std::string_view Name() const override { return "fake"; }
  std::string_view Version() const override { return "1"; }
  int SampleRate() const override { return kRate; }
  bool Speak(const lb::SpeechVoice& voice, std::string_view text, std::vector<float>& samples, std::string&) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
    {
      std::lock_guard<std::mutex> lock(mutex);
      spoken.emplace_back(voice.language + "|" + std::string(text));
    }
    samples.assign(static_cast<std::size_t>((kLead + kTone + kTail) * kRate), 0.0f);
    const auto begin = static_cast<std::size_t>(kLead * kRate);
    const auto end = static_cast<std::size_t>((kLead + kTone) * kRate);
    for (std::size_t i = begin; i < end; ++i)
      samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 220.0f * static_cast<float>(i) / kRate);
    return true;
  }
  bool Said(const std::string& languageAndText) {
    std::lock_guard<std::mutex> lock(mutex);
    return std::find(spoken.begin(), spoken.end(), languageAndText) != spoken.end();
  }
  std::mutex mutex;
  std::vector<std::string> spoken;
  std::atomic<int> delayMs{0};
};

struct VoicedSchool {
  std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
  std::unique_ptr<lb::Engine> engine;
  VelmoraFacialControl* voice = nullptr;
  VelmoraController* she = nullptr;

  explicit VoicedSchool(int language = 0, const std::shared_ptr<lb::SpeechSynth>& synth = nullptr, int speakMs = 0) {
    speech->delayMs = speakMs;
    // Each school of a test gets a cache of its own, so none starts warm.
    static int schools = 0;
    lb::SoundClipCache::SetFolder(testing_support::ScratchFolder() + "Cache" + std::to_string(schools++) + "/");
    lb::SpeechSynth::Install(synth ? synth : speech);
    // The play scene takes the stored language when its screens are built.
    LanguageManager::StoreLanguage(language);
    engine = testing_support::MakeEngine(5);
    if (!stalker_test::BuildSchoolScene(*engine)) return;
    she = engine->FindObjectOfType<VelmoraController>();
    voice = engine->FindObjectOfType<VelmoraFacialControl>();
    // The hunt stays off: only what a test asks for is spoken.
    if (she) she->isActive = false;
  }
  ~VoicedSchool() {
    engine.reset();
    lb::SpeechSynth::Install(nullptr);
    lb::SpeechClipBank::SetWaitForLateLines(false);
    lb::SoundClipCache::SetFolder("");
    LanguageManager::StoreLanguage(0);
    LanguageManager::Reset();
  }
  bool ready() const { return voice && she; }
  void WaitForClips() { ASSERT_TRUE(engine->Get<lb::SpeechClipBank>().WaitIdle(10.0)); }
  const LipSyncVoice& Line(VoiceSet set, int k) const { return voice->Set(set)[static_cast<std::size_t>(k)]; }
  void Step(float seconds) { testing_support::StepSeconds(*engine, seconds, kFrame); }
};

TEST(VelmoraVoiceTest, SheInstallsHerselfAsTheControllersVoiceAndAsksForEveryLine) {
  VoicedSchool s;
  ASSERT_TRUE(s.ready());
  EXPECT_EQ(s.she->voice, static_cast<VelmoraVoiceHooks*>(s.voice));
  s.WaitForClips();
  EXPECT_TRUE(s.speech->Said("en|One..."));
  EXPECT_TRUE(s.speech->Said("en|Ten. Ready or not, here I come."));
  for (int set = 0; set < kVoiceSetCount; ++set)
    for (const LipSyncVoice& line : s.voice->Set(static_cast<VoiceSet>(set)))
      EXPECT_TRUE(line.spoken && line.spoken->ready()) << line.voiceline;
}

TEST(VelmoraVoiceTest, ALineAskedForWhileOnePlaysIsDroppedUnlessForced) {
  VoicedSchool s;
  ASSERT_TRUE(s.ready());
  s.WaitForClips();
  s.voice->Play(VelmoraLine::HeyYou, false);
  s.Step(0.1f);
  ASSERT_TRUE(s.voice->IsLinePlaying());
  const LipSyncVoice* first = s.voice->currentLine();
  ASSERT_NE(first, nullptr);

  for (const VelmoraLine line : {VelmoraLine::DontHide, VelmoraLine::NotHere, VelmoraLine::HeyYou,
                                 VelmoraLine::IWillKillYou, VelmoraLine::FoundYou}) {
    const int dropped = s.voice->droppedCount();
    s.voice->Play(line, false);
    EXPECT_EQ(s.voice->droppedCount(), dropped + 1) << VelmoraLineName(line);
    EXPECT_EQ(s.voice->currentLine(), first) << VelmoraLineName(line);
    EXPECT_EQ(s.voice->pendingLine(), nullptr) << VelmoraLineName(line);
  }
  s.voice->Play(VelmoraLine::DontHide, true);
  const LipSyncVoice* forced = s.voice->currentLine();
  ASSERT_NE(forced, first);
  const auto& dontHide = s.voice->Set(VoiceSet::DontHide);
  EXPECT_TRUE(std::any_of(dontHide.begin(), dontHide.end(), [&](const LipSyncVoice& l) { return &l == forced; }));
}

TEST(VelmoraVoiceTest, HerOutburstFollowsHerAngerAndHerThreatsWaitForAnOpenedDoor) {
  VoicedSchool s;
  ASSERT_TRUE(s.ready());
  s.WaitForClips();
  const int outburstForLevel[] = {0, 0, 0, 2, 4, 4, 4};
  for (int level = 0; level < 7; ++level) {
    s.voice->PlayAngryVoice(level, true);
    EXPECT_EQ(s.voice->currentLine(), &s.Line(VoiceSet::AngryVoice, outburstForLevel[level])) << "level " << level;
  }
  // No locked door has been opened (her mood says so without the key director): always element 1.
  for (int draw = 0; draw < 16; ++draw) {
    s.voice->Play(VelmoraLine::FullThreat, true);
    EXPECT_EQ(s.voice->currentLine(), &s.Line(VoiceSet::IWillPunish, 1)) << "draw " << draw;
  }
}

// The capture's and the anger's lines are hers, not a gasp: the neck-break threat, the final kill
// (her laugh or the blood threat), an outburst that raises her anger once spoken (and not when a
// line already plays and it is not forced), and the gasp of a surprise.
TEST(VelmoraVoiceTest, TheCaptureAndAngerEntryPointsSpeakTheirOwnLines) {
  VoicedSchool s;
  ASSERT_TRUE(s.ready());
  s.WaitForClips();
  auto* chase = s.she->gameObject().GetComponent<VelmoraChase>();
  auto* mood = s.she->gameObject().GetComponent<VelmoraMoodController>();
  ASSERT_TRUE(chase && mood);
  const auto spoken = [&](VelmoraLine line) { return s.voice->spoken[static_cast<int>(line)]; };

  s.she->gameObject().SendMessage(stalker_msg::PlayKillThreat);
  EXPECT_EQ(spoken(VelmoraLine::IWillKillYou), 1);
  EXPECT_EQ(s.voice->currentLine(), &s.Line(VoiceSet::AngryVoice, 1)) << "the kill threat";
  s.she->gameObject().SendMessage(stalker_msg::PlayFinalMurderAnimation);
  EXPECT_EQ(spoken(VelmoraLine::FinalKillingSound), 1);
  const LipSyncVoice* finalLine = s.voice->currentLine();
  ASSERT_NE(finalLine, nullptr);
  EXPECT_TRUE(finalLine->sound || finalLine == &s.Line(VoiceSet::IWillPunish, 2)) << "her laugh or the blood threat";
  EXPECT_EQ(spoken(VelmoraLine::FullCrazy), 0) << "no gasp stands in for them";

  // An outburst over a playing line: forced it is spoken and counts, unforced it waits its turn.
  const int before = mood->angerLevel;
  mood->IncreaseAnger();  // the final line still plays
  EXPECT_EQ(mood->angerLevel, before);
  s.voice->PlayAngryVoice(mood->angerLevel, true);
  EXPECT_EQ(mood->angerLevel, before + 1);
  EXPECT_EQ(s.voice->angrySpoken, 1);
  EXPECT_EQ(s.voice->currentLine(), &s.Line(VoiceSet::AngryVoice, 0));
  s.Step(6.0f);  // every line over, the gasp's cooldown too
  ASSERT_FALSE(s.voice->IsLinePlaying());
  mood->IncreaseAnger();
  EXPECT_EQ(mood->angerLevel, before + 2) << "spoken, her outburst raises her anger";

  s.Step(6.0f);
  s.voice->Play(VelmoraLine::RandomSurprise, false);
  EXPECT_EQ(spoken(VelmoraLine::RandomSurprise), 1);
  ASSERT_NE(s.voice->currentLine(), nullptr);
  EXPECT_TRUE(s.voice->currentLine()->sound) << "a gasp is a wordless clip";
}

TEST(VelmoraVoiceTest, TheNextNumberStartsOnlyOnceThePreviousHasEnded) {
  VoicedSchool s;
  ASSERT_TRUE(s.ready());
  s.WaitForClips();
  const LipSyncVoice& one = s.Line(VoiceSet::CountToTen, 0);
  const LipSyncVoice& two = s.Line(VoiceSet::CountToTen, 1);
  s.voice->PlayCounting(0);
  s.Step(0.1f);
  s.voice->PlayCounting(1);  // asked for long before "one" is over
  EXPECT_EQ(s.voice->currentLine(), &one);
  EXPECT_EQ(s.voice->pendingLine(), &two);
  float heard = 0.1f;
  while (s.voice->currentLine() == &one && heard < 3.0f) {
    s.Step(kFrame);
    heard += kFrame;
  }
  EXPECT_EQ(s.voice->currentLine(), &two);
  // "One" lasts the whole clip, to within a frame or two.
  EXPECT_NEAR(heard, kLead + kTone + kTail, 3 * kFrame);
  // Out-of-range numbers are refused, one error each, and leave the count alone.
  lb::LogCapture log;
  s.voice->PlayCounting(10);
  s.voice->PlayCounting(-1);
  EXPECT_EQ(s.voice->currentLine(), &two);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "VelmoraFacialControl: no counting line 10"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "VelmoraFacialControl: no counting line -1"));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
}

// The speaking is slow here (40 ms a line, the count asked for first): the last line asked for is
// still being made when she needs it.
// A run that waits for late lines (headless) has every line made before her first step, so when a
// line starts never hangs on how fast the speech engine happened to be.
TEST(VelmoraVoiceTest, ALateLineWaitsOverFramesOrIsMadeBeforeHerFirstStepWhenTheRunSaysSo) {
  for (const bool waitInFrame : {false, true}) {
    lb::SpeechClipBank::SetWaitForLateLines(waitInFrame);
    VoicedSchool s(0, nullptr, 40);
    ASSERT_TRUE(s.ready());
    const LipSyncVoice& notAllow = s.Line(VoiceSet::NotAllow, 0);
    EXPECT_EQ(notAllow.spoken->ready(), waitInFrame);
    s.voice->Play(VelmoraLine::NotAllow, false);
    EXPECT_TRUE(s.voice->IsLinePlaying());
    if (waitInFrame) {
      EXPECT_EQ(s.voice->currentLine(), &notAllow);
      EXPECT_EQ(s.voice->pendingLine(), nullptr);
    } else {
      EXPECT_EQ(s.voice->pendingLine(), &notAllow);
      s.WaitForClips();
      s.Step(kFrame);
      EXPECT_EQ(s.voice->currentLine(), &notAllow);
    }
    EXPECT_EQ(s.engine->DumpState()["stalker"]["voice"]["text"], notAllow.voiceline) << waitInFrame;
  }
}

TEST(VelmoraVoiceTest, TheMouthOpensDuringSpeechAndClosesInSilence) {
  VoicedSchool s;
  ASSERT_TRUE(s.ready());
  s.WaitForClips();
  VelmoraFace* face = s.engine->FindObjectOfType<VelmoraFace>();
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->mouth);
  const float restHeight = face->mouth->transform().localScale().y;
  s.voice->PlayCounting(0);
  s.Step(kLead * 0.5f);  // in the lead-in silence
  EXPECT_EQ(face->mouthOpen(), 0.0f);
  s.Step(kLead * 0.5f + kTone * 0.5f);  // in the middle of the tone
  EXPECT_GT(face->mouthOpen(), 0.8f);
  EXPECT_GT(face->mouth->transform().localScale().y, restHeight + 0.02f);
  s.Step(kTone * 0.5f + kTail * 0.5f);  // in the trailing silence
  EXPECT_EQ(face->mouthOpen(), 0.0f);
  s.Step(kTail);
  EXPECT_FALSE(s.voice->IsLinePlaying());
  EXPECT_EQ(face->mouthOpen(), 0.0f);
  EXPECT_FLOAT_EQ(face->mouth->transform().localScale().y, restHeight);
}

TEST(VelmoraVoiceTest, TheSubtitleShowsTheChosenLanguageInThePlayersStyleAndFadesAfterTheLine) {
  Halvarn::Configuration::ConfigManager::Serialize(GameSettings::kSection, GameSettings::kSubtitleSize, "2");
  Halvarn::Configuration::ConfigManager::Serialize(GameSettings::kSection, GameSettings::kSubtitleBackground, "false");
  VoicedSchool s(/*Deutsch*/ 1);
  ASSERT_TRUE(s.ready());
  s.WaitForClips();
  EXPECT_TRUE(s.speech->Said("de|Eins..."));
  EXPECT_FALSE(s.speech->Said("en|One..."));
  SubtitleLine* subtitle = s.engine->FindObjectOfType<SubtitleLine>();
  ASSERT_NE(subtitle, nullptr);
  EXPECT_FALSE(subtitle->shown());
  s.voice->PlayCounting(0);
  s.Step(0.1f);
  EXPECT_TRUE(subtitle->shown());
  EXPECT_EQ(subtitle->shownText(), "Eins...");
  EXPECT_EQ(subtitle->text->fontSize, GameSettings::SubtitleFontSize(2));
  EXPECT_FALSE(subtitle->band->enabled());
  const lb::Json voice = s.engine->DumpState()["stalker"]["voice"];
  EXPECT_EQ(voice["playing"], true);
  EXPECT_EQ(voice["text"], "Eins...");
  EXPECT_EQ(voice["subtitleShown"], true);

  s.Step(kLead + kTone + kTail);  // the line is over: the subtitle is fading
  EXPECT_FALSE(s.voice->IsLinePlaying());
  EXPECT_LT(subtitle->alpha(), 1.0f);
  s.Step(subtitle->fadeSeconds + 0.1f);
  EXPECT_FALSE(subtitle->shown());
  EXPECT_EQ(s.engine->DumpState()["stalker"]["voice"]["subtitleShown"], false);
  Halvarn::Configuration::ConfigManager::Reset();
}

TEST(VelmoraVoiceTest, SayPlaysHerLinesForcedAndRefusesBadArguments) {
  VoicedSchool s;
  ASSERT_TRUE(s.ready());
  s.WaitForClips();
  lb::Console& console = s.engine->Get<lb::Console>();
  for (const char* bad :
       {"say", "say Nonsense", "say count 11", "say count 0", "say count 2.5", "say angry -1", "say count"}) {
    lb::LogCapture log;
    EXPECT_FALSE(console.Execute(bad)) << bad;
    EXPECT_FALSE(s.voice->IsLinePlaying()) << bad;
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << bad << ": one error says what is wrong";
  }
  ASSERT_TRUE(console.Execute("say count 3"));
  s.Step(0.05f);
  EXPECT_EQ(s.voice->currentLine(), &s.Line(VoiceSet::CountToTen, 2));
  ASSERT_TRUE(console.Execute("say IWillKillYou"));  // forced over the count
  EXPECT_EQ(s.voice->currentLine(), &s.Line(VoiceSet::AngryVoice, 1));
  ASSERT_TRUE(console.Execute("say angry 3"));
  EXPECT_EQ(s.voice->currentLine(), &s.Line(VoiceSet::AngryVoice, 2));
}

// Her steps: a foot that comes down while she walks towards a player who knows of her; none while
// he does not.
TEST(VelmoraVoiceTest, HerStepsSoundOnlyWhileThePlayerKnowsOfHer) {
  for (const bool knows : {false, true}) {
    VoicedSchool s;
    ASSERT_TRUE(s.ready());
    auto* sounds = s.engine->FindObjectOfType<VelmoraSounds>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->footL && sounds->footR);
    s.she->hasCountedDown = true;  // she walks at once instead of counting first
    s.she->isActive = true;
    s.she->playerKnows = knows;
    s.she->MoveToCertainLocation(s.she->transform().position() + lb::Vector3(-12.0f, 0.0f, 0.0f));
    for (int f = 0; f < 180; ++f) {
      s.she->playerKnows = knows;  // her hunt may change it; this test holds it
      s.Step(kFrame);
    }
    std::printf("playerKnows %d: %d steps in 3 s\n", knows, sounds->stepsPlayed());
    if (knows) {
      EXPECT_GE(sounds->stepsPlayed(), 3);
    } else {
      EXPECT_EQ(sounds->stepsPlayed(), 0);
    }
  }
}

// With the real engine and an empty data folder every line is spoken in the background while the
// frames go on: none is ready when the scene is built, all are after a run of frames. The frame
// times are printed as a measurement; under a loaded machine they vary too much to bound.
TEST(VelmoraVoiceTest, TheLinesAreSpokenWhileTheFramesRunOnAFreshDataFolder) {
  VoicedSchool s(0, lb::frontend::CreateEspeakSpeech());
  ASSERT_TRUE(s.ready());
  lb::SpeechClipBank& bank = s.engine->Get<lb::SpeechClipBank>();
  ASSERT_GT(bank.pendingCount(), 0);
  double longest = 0.0;
  int frames = 0;
  const auto started = std::chrono::steady_clock::now();
  const auto giveUp = started + std::chrono::seconds(20);
  while (bank.pendingCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
    const auto t0 = std::chrono::steady_clock::now();
    s.engine->Step(kFrame);
    longest =
        std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    ++frames;
  }
  const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(bank.pendingCount(), 0);
  EXPECT_EQ(bank.cacheHitCount(), 0);
  EXPECT_GT(bank.spokenCount(), 30);
  EXPECT_GT(frames, 1);
  std::printf("speaking %d lines took %.1f ms over %d frames; the longest frame %.2f ms\n", bank.spokenCount(), total,
              frames, longest);
}

// A speech engine that takes 150 ms a line: a frame that waited for it would take that long.
TEST(VelmoraVoiceTest, NoFrameWaitsForASlowSpeechEngine) {
  VoicedSchool s(0, nullptr, 150);
  ASSERT_TRUE(s.ready());
  lb::SpeechClipBank& bank = s.engine->Get<lb::SpeechClipBank>();
  const int pendingAtStart = bank.pendingCount();
  s.voice->PlayCounting(0);  // asked for at once, as her count at the start of a game is
  // Frames paced to the clock, as in the windowed game, so game time keeps up with the worker.
  double longest = 0.0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  while (std::chrono::steady_clock::now() < until) {
    const auto t0 = std::chrono::steady_clock::now();
    s.engine->Step(kFrame);
    longest =
        std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  EXPECT_LT(bank.pendingCount(), pendingAtStart);  // lines were made while the frames ran
  EXPECT_GT(bank.pendingCount(), 0);
  EXPECT_EQ(s.voice->currentLine(), &s.Line(VoiceSet::CountToTen, 0));  // "one" started once it was there
  std::printf("longest frame while a 150 ms a line engine speaks: %.2f ms\n", longest);
  EXPECT_LT(longest, 100.0);
}

// A voice table whose "speech" is a path (the engine would open it below its data folder): one
// error naming the file and the member, and the speech engine is never given the path; her German
// lines are spoken with the English voice.
TEST(VelmoraVoiceTest, AVoiceNameThatIsAPathNeverReachesTheSpeechEngine) {
  const std::string assets = testing_support::ScratchFolder() + "assets/";
  std::filesystem::copy(lb::AssetPaths::Root(), assets, std::filesystem::copy_options::recursive);
  lb::Json german;
  std::string error;
  ASSERT_TRUE(lb::JsonFile::Read(assets + "voice/de.json", german, error)) << error;
  german["speech"] = "../../../../../../var/x";
  ASSERT_TRUE(lb::JsonFile::Write(assets + "voice/de.json", german, error)) << error;
  ::setenv("LASTBELL_ASSET_DIR", assets.c_str(), 1);
  {
    lb::LogCapture log;
    VoicedSchool s(/*Deutsch*/ 1);
    ASSERT_TRUE(s.ready());
    s.WaitForClips();
    EXPECT_EQ(log.CountText(lb::LogLevel::Error, "voice table " + assets +
                                                     "voice/de.json: speech: expected a voice "
                                                     "name (a language code such as \"de\" or \"en-us\"), got "
                                                     "\"../../../../../../var/x\" (English kept)"),
              1);
    EXPECT_TRUE(s.speech->Said("en|Eins..."));
    std::lock_guard<std::mutex> lock(s.speech->mutex);
    for (const std::string& said : s.speech->spoken) EXPECT_EQ(said.find('/'), std::string::npos) << said;
  }
  ::unsetenv("LASTBELL_ASSET_DIR");
}

// A speech engine stuck on a line (as one reading an endless file was): a headless run that waits
// for late lines waits once, not in every frame, and the game's end does not wait for the engine.
TEST(VelmoraVoiceTest, AStuckSpeechEngineCostsOneWaitAndDoesNotHoldTheEnd) {
  struct StuckSpeech : FakeSpeech {
    bool Speak(const lb::SpeechVoice&, std::string_view, std::vector<float>& samples, std::string&) override {
      std::unique_lock<std::mutex> lock(hold);
      released.wait(lock, [this] { return release; });
      samples.assign(100, 0.0f);
      return true;
    }
    std::mutex hold;
    std::condition_variable released;
    bool release = false;
  };
  auto stuck = std::make_shared<StuckSpeech>();
  lb::SpeechClipBank::SetWaitForLateLines(true);
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  {
    lb::LogCapture log;
    VoicedSchool s(0, stuck);
    ASSERT_TRUE(s.ready());
    s.voice->PlayCounting(0);
    for (int frame = 0; frame < 20; ++frame) s.Step(kFrame);
    EXPECT_TRUE(s.engine->Get<lb::SpeechClipBank>().stalled());
    EXPECT_LT(seconds(), VelmoraFacialControl::kMaxWaitSeconds + 20.0) << "frames went on waiting";
    const double beforeEnd = seconds();
    s.engine.reset();
    EXPECT_LT(seconds() - beforeEnd, lb::SpeechClipBank::kStopSeconds + 1.0);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, "lines are not waited for until it does"));
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, "it is left to finish on its own"));
  }
  {
    std::lock_guard<std::mutex> lock(stuck->hold);
    stuck->release = true;
  }
  stuck->released.notify_all();
}

}  // namespace
