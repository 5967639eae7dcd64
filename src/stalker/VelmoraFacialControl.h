#pragma once
// Her voice: the lines she speaks (through the lip-sync player on her head, which moves her mouth
// to the clip), the subtitle line that shows each spoken line in the player's language, the
// background murmur some lines start (SoundManager::PlayWordsBackGround), her wordless laughs and
// gasps, and the cooldowns that keep her from laughing or gasping too often. It installs itself as
// her controller's voice.
//
// Spoken lines come from the voice table of the chosen language (VelmoraVoiceTable) and are made
// by the speech clip bank in the background; every line is asked for at start-up, the counting
// first. A line asked for before its clip is ready waits for it (IsLinePlaying() is already true,
// so nothing cuts in) and starts on the first frame the clip is there; one still not made after
// kMaxWaitSeconds is dropped with a warning. Headless runs (SpeechClipBank::SetWaitForLateLines)
// have every line made before her first step, however loaded the machine, so no line is ever late
// there and their traces depend on the seed only. Laughs and gasps are clips of the sound library.
//
// The subtitle takes the player's size and band settings as the game starts and whenever it resumes
// from the pause menu.
//
// Which line when: a request while a line plays is dropped unless forced; the counting is never
// dropped or cut off — a number waits until the number before it has ended. Cooldowns run on the
// physics step: a random laugh at most every 3 s, a full laugh every 8 s (and it holds back random
// laughs too), a gasp every 5 s, a found-you line every 10 s unless forced. When she falls silent
// the subtitle fades out.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SpeechClipBank.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "stalker/VelmoraHooks.h"
#include "stalker/VelmoraVoiceTable.h"
#include "uikit/SubtitleLine.h"

namespace lb {
class LipSyncPlayer;
}  // namespace lb

class VelmoraController;
class VelmoraFace;
enum class FaceExpression;

// One voice line.
struct LipSyncVoice {
  std::string voiceline;     // subtitle and spoken text; empty for a wordless sound
  lb::SpokenLinePtr spoken;  // the spoken clip, made in the background (null for a sound)
  lb::AudioClipPtr sound;    // a wordless clip (null for a spoken line)
  std::vector<float> mouth;  // a sound's mouth curve at SpokenLine::kCurveRate
  int indexBack = -1;        // murmur to start with the line, -1 for none
  int linkedVoice = -1;      // index into linkedVoices of the line that follows, -1 for none
};

class VelmoraFacialControl : public lb::Component, public VelmoraVoiceHooks {
  LB_COMPONENT(VelmoraFacialControl)

 public:
  static void Reflect(lb::ComponentTypeBuilder<VelmoraFacialControl>& b);

  static constexpr float kMaxWaitSeconds = 3.0f;
  // Bound of a headless run's wait for all her lines at start-up (they take well under a second).
  static constexpr double kHeadlessLoadSeconds = 12.0;
  static constexpr int kMaxLinked = 4;
  static constexpr std::size_t kReservedCurveSeconds = 12;  // the mouth curve's room, so no line allocates it

  lb::Ref<VelmoraController> controller;  // on the same object; taken at creation when not set
  lb::Ref<lb::LipSyncPlayer> lipSync;
  lb::Ref<VelmoraFace> face;
  lb::Ref<SubtitleLine> subTitle;

  // How she speaks: a young woman's voice, slow, low and flat for menace.
  std::string variant = "f3";
  int speechRate = 118;
  int speechPitch = 38;
  int speechRange = 22;

  // Wordless sounds by clip name (sound recipes).
  std::vector<std::string> laughClips = {"Velmora_Laugh_1", "Velmora_Laugh_2", "Velmora_Laugh_3"};
  std::vector<std::string> surpriseClips = {"Velmora_Gasp_1", "Velmora_Gasp_2"};
  std::string fullLaughClip = "Velmora_FullLaugh";

  float timeBeforeNextLaugh = 0.0f;
  float timeBeforeNextSurprise = 0.0f;
  float foundYouTimer = 0.0f;

  // --- VelmoraVoiceHooks ---
  bool IsLinePlaying() const override;
  void Play(VelmoraLine line, bool force) override;
  void PlayCounting(int index) override;
  void PlayAngryVoice(int level, bool forced) override;
  std::string_view SpokenText() const override;
  bool SubtitleShown() const override;

  // --- her lines (the hunt reaches them through Play) ---
  void HeyYou();
  void FoundYou(bool isForced);
  void DontHide();
  void NotHere();
  void There();
  void PlayAreYouInTheRoom();
  void PlayRandomLaugh();
  void PlayRandomLaughForce();
  void PlayRandomSurprise();
  void PlayFullLaugh(bool force);
  void PlayFullThreat();
  int IWillPunish();
  void IWillKillYou();
  void PlayFinalKillingSound();
  void PlayFullCrazy();
  // The first general line whose text is `text`; false when there is none.
  bool PlayVoice(std::string_view text);
  void PlayNotAllow();

  // The line sets, as loaded (for tests and the console).
  const std::vector<LipSyncVoice>& Set(VoiceSet set) const { return sets_[static_cast<std::size_t>(set)]; }
  // Requests dropped because a line was playing.
  int droppedCount() const { return dropped_; }
  // The line waiting for its clip or its turn, or null.
  const LipSyncVoice* pendingLine() const { return pending_; }
  const LipSyncVoice* currentLine() const { return current_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  LipSyncVoice& Pick(VoiceSet set);
  LipSyncVoice* PickSound(std::vector<LipSyncVoice>& sounds);
  // Speaks `line` now (or as soon as its clip is ready), over whatever plays. `whisper` starts its murmur.
  void Say(LipSyncVoice& line, bool whisper, FaceExpression look);
  // Speaks `line` once the voice is idle and its clip ready.
  void Queue(LipSyncVoice& line, bool whisper, FaceExpression look);
  void StartNow(LipSyncVoice& line);
  // True when `line` can start now; in runs that wait for late lines (SpeechClipBank) it is waited for.
  bool ReadyOrWait(const LipSyncVoice& line);
  void StartLinked(int index);
  void BodyTrigger(const char* name);
  bool BlockedBy(bool force);
  void LoadLines();
  void WaitForAllLines();
  // The subtitle's size, band and font from the player's settings (at start-up and when the game
  // resumes from the pause menu, where they are changed; reading them per line would allocate).
  void ReadSubtitleStyle();
  lb::SpeechVoice VoiceFor(VoiceSet set) const;
  void Count(VelmoraLine line);
  void PlayLine(VelmoraLine line, bool force);
  // The line Play asked for reached the lip-sync player: it counts as spoken.
  void CountSpoken();

  std::array<std::vector<LipSyncVoice>, kVoiceSetCount> sets_;
  std::vector<LipSyncVoice> laughs_, surprise_;
  LipSyncVoice fullLaugh_;
  std::string language_ = "en";

  LipSyncVoice* current_ = nullptr;  // the line the lip-sync player plays (or last played)
  LipSyncVoice* pending_ = nullptr;
  bool pendingWhisper_ = false;
  bool pendingWaitsForIdle_ = false;
  FaceExpression pendingLook_{};
  float pendingWaited_ = 0.0f;
  std::array<int, kMaxLinked> linked_{};
  int linkedCount_ = 0;
  bool crazyLook_ = false;
  bool wasPaused_ = false;
  SubtitleLine::Style subtitleStyle_;
  int dropped_ = 0;
  int speakingLine_ = -1;  // the VelmoraLine Play is working on, -1 outside Play
};
