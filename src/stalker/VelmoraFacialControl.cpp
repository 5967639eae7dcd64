/*
 * Turns the hunt's requests for voice lines into one clip at a time, with its mouth curve,
 * subtitle, murmur and expression. Start fills the line sets and asks the speech bank for every
 * spoken line; a request then picks a line and passes it through Say or Queue into a single
 * pending slot, from which StartNow hands it to the lip-sync player. Update retries the pending
 * line, says linked follow-ups and calms the face in silence, while FixedUpdate runs down the
 * cooldowns. pending_ and current_ point into the line lists, so those lists must not be refilled
 * while either pointer is in use.
 */
#include "stalker/VelmoraFacialControl.h"

#include <algorithm>

#include "config/GameSettings.h"
#include "interfaces/PlayerInterface.h"
#include "localization/LanguageManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/LipSyncPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "sound/SoundManager.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraFace.h"
#include "uikit/SubtitleLine.h"

namespace {

constexpr int kMurmurCount = 3;            // the sound manager's background murmurs
constexpr float kSoundLengthGuess = 1.2f;  // seconds of a laugh or gasp missing from the library
constexpr int kCountingRateDrop = 14;      // words per minute slower when she counts

// Whether a set's lines start a murmur behind them ("with whisper").
bool MurmursWith(VoiceSet set) {
  switch (set) {
    case VoiceSet::Voices:
    case VoiceSet::There:
    case VoiceSet::CountToTen:
      return false;
    default:
      return true;
  }
}

}  // namespace

void VelmoraFacialControl::Reflect(lb::ComponentTypeBuilder<VelmoraFacialControl>& b) {
  b.Field("variant", &VelmoraFacialControl::variant);
  b.Field("speechRate", &VelmoraFacialControl::speechRate);
  b.Field("speechPitch", &VelmoraFacialControl::speechPitch);
  b.Field("speechRange", &VelmoraFacialControl::speechRange);
  b.Field("laughClips", &VelmoraFacialControl::laughClips);
  b.Field("surpriseClips", &VelmoraFacialControl::surpriseClips);
  b.Field("fullLaughClip", &VelmoraFacialControl::fullLaughClip);
  b.Field("timeBeforeNextLaugh", &VelmoraFacialControl::timeBeforeNextLaugh);
  b.Field("timeBeforeNextSurprise", &VelmoraFacialControl::timeBeforeNextSurprise);
  b.Field("foundYouTimer", &VelmoraFacialControl::foundYouTimer);
}

// ---------------------------------------------------------------- lifecycle

void VelmoraFacialControl::Awake() {
  // A controller assigned beforehand is kept; otherwise the one on the same object is taken.
  // Writing this component into she->voice is what lets the other states call it.
  if (!controller) controller = gameObject().GetComponent<VelmoraController>();
  if (VelmoraController* she = controller.get())
    she->voice = this;
  else
    lb::Log::Error("VelmoraFacialControl on " + gameObject().name() +
                   " has no VelmoraController: her voice stays silent");
}

void VelmoraFacialControl::OnDestroy() {
  pending_ = nullptr;
  current_ = nullptr;
}

void VelmoraFacialControl::Start() {
  if (lb::LipSyncPlayer* player = lipSync.get())
    player->ReserveCurve(kReservedCurveSeconds * static_cast<std::size_t>(lb::SpokenLine::kCurveRate));
  else
    lb::Log::Error("VelmoraFacialControl on " + gameObject().name() + ": no lip-sync player is set");
  ReadSubtitleStyle();
  LoadLines();
  // Has to follow LoadLines, which makes the requests this waits for.
  if (lb::SpeechClipBank::waitForLateLines()) WaitForAllLines();
}

// A headless run plays far ahead of the clock: were a line still being made when she first wants
// it, how soon it started (or whether it was dropped) would hang on the machine's load, and with it
// how long she stands talking. So such a run makes every line before her first step.
void VelmoraFacialControl::WaitForAllLines() {
  // Running out of time is logged and the game goes on; lines still being made are then handled by
  // ReadyOrWait and Update.
  if (engine().Get<lb::SpeechClipBank>().WaitIdle(kHeadlessLoadSeconds)) return;
  lb::Log::Error("VelmoraFacialControl: her lines were not all made in " +
                 std::to_string(static_cast<int>(kHeadlessLoadSeconds)) +
                 " s; this run may differ from another of its seed");
}

void VelmoraFacialControl::ReadSubtitleStyle() {
  subtitleStyle_.fontSize = GameSettings::SubtitleFontSize(GameSettings::SubtitleSize());
  subtitleStyle_.background = GameSettings::SubtitleBackground();
  subtitleStyle_.font = LanguageManager::SubtitleFont();
}

// Reads language_, so LoadLines has to set that before its first request. Counting is slowed by a
// fixed amount: a speechRate of 150 would give 136.
lb::SpeechVoice VelmoraFacialControl::VoiceFor(VoiceSet set) const {
  lb::SpeechVoice v;
  v.language = language_;
  v.variant = variant;
  v.whisper = InfoOf(set).whisper;
  v.rate = set == VoiceSet::CountToTen ? speechRate - kCountingRateDrop : speechRate;
  v.pitch = speechPitch;
  v.range = speechRange;
  return v;
}

void VelmoraFacialControl::LoadLines() {
  const int language = LanguageManager::current();
  const VelmoraVoiceTable table = VelmoraVoiceTable::Load(LanguageManager::Code(language));
  language_ = table.speech;
  for (int s = 0; s < kVoiceSetCount; ++s) {
    const auto set = static_cast<VoiceSet>(s);
    auto& lines = sets_[static_cast<std::size_t>(s)];
    lines.clear();
    const auto& texts = table.Set(set);
    for (std::size_t k = 0; k < texts.size(); ++k) {
      LipSyncVoice line;
      line.voiceline = texts[k];
      line.indexBack = MurmursWith(set) ? static_cast<int>(k % kMurmurCount) : -1;
      lines.push_back(std::move(line));
    }
  }
  // The blood threat goes on to its promise.
  auto& punish = sets_[static_cast<std::size_t>(VoiceSet::IWillPunish)];
  // Element 2 is the line PlayFullThreat and PlayFinalKillingSound say before they call
  // StartLinked. The link is set only if both the threat and a follow-up exist.
  if (punish.size() > 2 && !Set(VoiceSet::LinkedVoices).empty()) punish[2].linkedVoice = 0;

  // Everything is asked for now, the counting first: she counts the moment the game starts.
  lb::SpeechClipBank& bank = engine().Get<lb::SpeechClipBank>();
  auto request = [&](VoiceSet set) {
    for (LipSyncVoice& line : sets_[static_cast<std::size_t>(set)])
      line.spoken = bank.Request(line.voiceline, VoiceFor(set));
  };
  request(VoiceSet::CountToTen);
  for (int s = 0; s < kVoiceSetCount; ++s)
    if (static_cast<VoiceSet>(s) != VoiceSet::CountToTen) request(static_cast<VoiceSet>(s));

  const lb::AudioLibrary& library = engine().Get<lb::AudioLibrary>();
  auto sound = [&](const std::string& name) {
    LipSyncVoice line;
    line.sound = library.Has(name) ? library.Get(name) : lb::AudioClip::Create(name, kSoundLengthGuess);
    line.mouth = lb::LipSyncPlayer::BuildMouthCurve(*line.sound, lb::SpokenLine::kCurveRate);
    return line;
  };
  laughs_.clear();
  surprise_.clear();
  for (const std::string& name : laughClips) laughs_.push_back(sound(name));
  for (const std::string& name : surpriseClips) surprise_.push_back(sound(name));
  fullLaugh_ = sound(fullLaughClip);
}

// ---------------------------------------------------------------- playing

bool VelmoraFacialControl::IsLinePlaying() const {
  // A line waiting for its speech counts as playing. Without this an unforced request could push
  // it out of the pending slot before it was heard.
  if (pending_) return true;
  const lb::LipSyncPlayer* player = lipSync.get();
  return player && player->isPlaying();
}

std::string_view VelmoraFacialControl::SpokenText() const {
  const lb::LipSyncPlayer* player = lipSync.get();
  // current_ is not cleared when a clip ends, so the player has to be asked as well. The view
  // points into the line's own text and is empty for laughs and gasps.
  return current_ && player && player->isPlaying() ? std::string_view(current_->voiceline) : std::string_view();
}

bool VelmoraFacialControl::SubtitleShown() const {
  const SubtitleLine* s = subTitle.get();
  return s && s->shown();
}

LipSyncVoice& VelmoraFacialControl::Pick(VoiceSet set) {
  auto& lines = sets_[static_cast<std::size_t>(set)];
  // The table always gives at least one line per set; a voice never started has none.
  static LipSyncVoice silence;
  // The silent line has neither text nor sound, so Say returns on it at once and nothing is
  // counted as spoken.
  if (lines.empty()) return silence;
  return lines[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(lines.size())))];
}

LipSyncVoice* VelmoraFacialControl::PickSound(std::vector<LipSyncVoice>& sounds) {
  if (sounds.empty()) return nullptr;
  return &sounds[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(sounds.size())))];
}

// True means the line can start now. In a normal run this does not block: a late line gives false
// and Update asks again. Only when the bank waits for late lines does it hold the step, for up to
// kMaxWaitSeconds, and a failed line is not waited for.
bool VelmoraFacialControl::ReadyOrWait(const LipSyncVoice& line) {
  if (!line.spoken || line.spoken->ready()) return true;
  if (!lb::SpeechClipBank::waitForLateLines() || line.spoken->state() == lb::SpokenLine::State::Failed) return false;
  return engine().Get<lb::SpeechClipBank>().WaitFor(*line.spoken, kMaxWaitSeconds);
}

// Takes the pending slot from whatever was there and, if the speech is ready, starts over a clip
// that is still sounding. Callers that should not interrupt have to check IsLinePlaying first.
void VelmoraFacialControl::Say(LipSyncVoice& line, bool whisper, FaceExpression look) {
  if (line.voiceline.empty() && !line.sound) return;
  CountSpoken();
  // The slot is filled before readiness is checked, so a late line stays there for Update to
  // start.
  pending_ = &line;
  pendingWhisper_ = whisper;
  pendingLook_ = look;
  pendingWaitsForIdle_ = false;
  pendingWaited_ = 0.0f;
  if (ReadyOrWait(line)) StartNow(line);
}

// Like Say, but lets the current clip finish. There is one slot, so a second queued line replaces
// a first that is still waiting.
void VelmoraFacialControl::Queue(LipSyncVoice& line, bool whisper, FaceExpression look) {
  if (line.voiceline.empty() && !line.sound) return;
  CountSpoken();
  pending_ = &line;
  pendingWhisper_ = whisper;
  pendingLook_ = look;
  pendingWaitsForIdle_ = true;
  pendingWaited_ = 0.0f;
  const lb::LipSyncPlayer* player = lipSync.get();
  if (!(player && player->isPlaying()) && ReadyOrWait(line)) StartNow(line);
}

void VelmoraFacialControl::StartNow(LipSyncVoice& line) {
  // Emptied before the checks, so a line without a player or clip is dropped and does not block
  // later requests. The whisper and look used below are those Say or Queue stored with the line.
  pending_ = nullptr;
  lb::LipSyncPlayer* player = lipSync.get();
  if (!player) return;
  const lb::AudioClipPtr& clip = line.spoken ? line.spoken->clip() : line.sound;
  const std::vector<float>& mouth = line.spoken ? line.spoken->mouthCurve() : line.mouth;
  if (!clip) return;
  player->Play(clip, std::span<const float>(mouth), lb::SpokenLine::kCurveRate);
  current_ = &line;
  if (SubtitleLine* s = subTitle.get(); s && !line.voiceline.empty()) {
    s->Show(line.voiceline, subtitleStyle_);
  }
  if (pendingWhisper_ && line.indexBack >= 0 && SoundManager::instance)
    SoundManager::instance->PlayWordsBackGround(line.indexBack);
  if (VelmoraFace* f = face.get()) f->expression = pendingLook_;
}

// Only unforced requests are turned away, and each of those adds to dropped_. Methods that test
// IsLinePlaying themselves are not counted unless they raise dropped_ too.
bool VelmoraFacialControl::BlockedBy(bool force) {
  if (force || !IsLinePlaying()) return false;
  ++dropped_;
  return true;
}

void VelmoraFacialControl::BodyTrigger(const char* name) {
  if (VelmoraController* she = controller.get(); she && she->anim) she->anim->SetTrigger(name);
}

void VelmoraFacialControl::StartLinked(int index) {
  // A negative index means the line has no follow-up. The upper check lets Update index the set
  // directly later on.
  if (index < 0 || index >= static_cast<int>(Set(VoiceSet::LinkedVoices).size())) return;
  if (linkedCount_ >= kMaxLinked) return;
  linked_[static_cast<std::size_t>(linkedCount_++)] = index;
}

// Counts requests, including those later dropped; CountSpoken counts the ones that got through.
void VelmoraFacialControl::Count(VelmoraLine line) {
  const int i = static_cast<int>(line);
  if (i >= 0 && i < kVelmoraLineCount) ++requested[i];
  lastLine = line;
  ++totalRequested;
}

// ---------------------------------------------------------------- steps

void VelmoraFacialControl::FixedUpdate() {
  const float d = time().deltaTime();
  timeBeforeNextLaugh = std::max(0.0f, timeBeforeNextLaugh - d);
  timeBeforeNextSurprise = std::max(0.0f, timeBeforeNextSurprise - d);
  foundYouTimer = std::max(0.0f, foundYouTimer - d);
  // A pending line counts as playing here too, so the subtitle does not fade while the next line
  // is being made.
  if (!IsLinePlaying()) {
    if (SubtitleLine* s = subTitle.get()) s->Fade();
  }
}

void VelmoraFacialControl::Update() {
  // The options are changed from the pause menu: read them again as the game resumes.
  const bool paused = time().timeScale <= 0.0f;
  // Read once on the step the game resumes; a subtitle shown after that uses the new style.
  if (wasPaused_ && !paused) ReadSubtitleStyle();
  wasPaused_ = paused;
  if (LipSyncVoice* line = pending_) {
    const lb::LipSyncPlayer* player = lipSync.get();
    const bool itsTurn = !pendingWaitsForIdle_ || !(player && player->isPlaying());
    // The result is ignored because the state is read right after. The call matters when the bank
    // waits for late lines, since it then holds here until the speech is made or time is up.
    if (itsTurn) ReadyOrWait(*line);
    const lb::SpokenLine::State state = line->spoken ? line->spoken->state() : lb::SpokenLine::State::Ready;
    if (state == lb::SpokenLine::State::Failed) {
      pending_ = nullptr;  // the bank has logged why
    } else if (state == lb::SpokenLine::State::Ready) {
      // A ready line that is still waiting for its turn stays in the slot with no time limit. The
      // limit below runs only while the speech is being made, and in unscaled time, so a pause
      // does not stop it.
      if (itsTurn) StartNow(*line);
    } else if ((pendingWaited_ += time().unscaledDeltaTime) > kMaxWaitSeconds) {
      lb::Log::Warning("voice line \"" + line->voiceline + "\" was not ready in time; dropped");
      pending_ = nullptr;
    }
  }
  if (linkedCount_ > 0 && !IsLinePlaying()) {
    const int index = linked_[0];
    std::copy(linked_.begin() + 1, linked_.begin() + linkedCount_, linked_.begin());
    --linkedCount_;
    LipSyncVoice& line = sets_[static_cast<std::size_t>(VoiceSet::LinkedVoices)][static_cast<std::size_t>(index)];
    Say(line, true, FaceExpression::Angry);
    StartLinked(line.linkedVoice);
  }
  // Asked again after the linked line, so a follow-up that has just started keeps its own
  // expression and is not calmed in the same step.
  if (!IsLinePlaying()) {
    if (crazyLook_) {
      crazyLook_ = false;
      if (VelmoraController* she = controller.get(); she && she->anim) she->anim->SetBool("CrazyLook", false);
    }
    if (VelmoraFace* f = face.get()) f->expression = FaceExpression::Calm;
  }
}

// ---------------------------------------------------------------- the hunt's requests

void VelmoraFacialControl::CountSpoken() {
  // Play names the request in speakingLine_, and clearing it here counts that request once. Lines
  // said outside Play find -1 and are not counted under any request.
  if (speakingLine_ >= 0 && speakingLine_ < kVelmoraLineCount) ++spoken[speakingLine_];
  speakingLine_ = -1;
}

void VelmoraFacialControl::Play(VelmoraLine line, bool force) {
  Count(line);
  // The line is counted as spoken if it gets as far as the lip-sync player (Say or Queue).
  speakingLine_ = static_cast<int>(line);
  PlayLine(line, force);
  // A dropped request leaves the name set; clearing it keeps a linked line said later by Update
  // from being credited to it.
  speakingLine_ = -1;
}

// What force does is settled case by case. Most simple lines go through BlockedBy, FoundYou and
// the full laugh apply the flag themselves, and There, the surprise and the final killing sound
// take no flag.
void VelmoraFacialControl::PlayLine(VelmoraLine line, bool force) {
  switch (line) {
    case VelmoraLine::HeyYou:
      if (!BlockedBy(force)) HeyYou();
      break;
    case VelmoraLine::FoundYou:
      FoundYou(force);
      break;
    case VelmoraLine::DontHide:
      if (!BlockedBy(force)) DontHide();
      break;
    case VelmoraLine::NotHere:
      if (!BlockedBy(force)) NotHere();
      break;
    case VelmoraLine::There:
      There();
      break;
    case VelmoraLine::AreYouInTheRoom:
      PlayAreYouInTheRoom();
      break;
    case VelmoraLine::FullCrazy:
      PlayFullCrazy();
      break;
    case VelmoraLine::FullLaugh:
      PlayFullLaugh(force);
      break;
    case VelmoraLine::RandomLaugh:
      if (force)
        PlayRandomLaughForce();
      else
        PlayRandomLaugh();
      break;
    case VelmoraLine::RandomSurprise:
      PlayRandomSurprise();
      break;
    case VelmoraLine::DetectedSound:
      if (SoundManager::instance) SoundManager::instance->PlayRandomAIDetectedSound();
      // This sound goes to the sound manager and not through Say, so it is counted by hand.
      CountSpoken();
      break;
    case VelmoraLine::FullThreat:
      if (!BlockedBy(force)) {
        // PlayFullThreat returns while a clip is playing, whatever the flag, so a forced threat
        // has to stop the current one first.
        if (force && lipSync) lipSync->Stop();
        PlayFullThreat();
      }
      break;
    case VelmoraLine::IWillKillYou:
      if (!BlockedBy(force)) IWillKillYou();
      break;
    case VelmoraLine::FinalKillingSound:
      PlayFinalKillingSound();
      break;
    case VelmoraLine::NotAllow:
      if (!BlockedBy(force)) PlayNotAllow();
      break;
  }
}

// The index counts from 0. A bad index still counts as requested but not as spoken, and queueing
// lets the number before it finish.
void VelmoraFacialControl::PlayCounting(int index) {
  ++countingRequested;
  ++totalRequested;
  auto& count = sets_[static_cast<std::size_t>(VoiceSet::CountToTen)];
  if (index < 0 || index >= static_cast<int>(count.size())) {
    lb::Log::Error("VelmoraFacialControl: no counting line " + std::to_string(index));
    return;
  }
  ++countingSpoken;
  Queue(count[static_cast<std::size_t>(index)], false, FaceExpression::Calm);
}

void VelmoraFacialControl::PlayAngryVoice(int level, bool forced) {
  ++totalRequested;
  if (BlockedBy(forced)) return;
  BodyTrigger("Angry");
  const std::size_t element = level < 3 ? 0 : level == 3 ? 2 : 4;
  auto& angry = sets_[static_cast<std::size_t>(VoiceSet::AngryVoice)];
  if (element >= angry.size()) return;
  ++angrySpoken;
  Say(angry[element], true, FaceExpression::Angry);
  // Anger rises only after the line has been handed to Say; a blocked request or a list too short
  // for the element leaves it unchanged.
  if (VelmoraController* she = controller.get()) she->mood->IncreaseAngerNumber();
}

void VelmoraFacialControl::HeyYou() { Say(Pick(VoiceSet::HeyYou), true, FaceExpression::Calm); }

void VelmoraFacialControl::FoundYou(bool isForced) {
  VelmoraController* she = controller.get();
  // Done before the checks below, so the player's knowledge is recorded even if the line itself is
  // dropped.
  if (she && she->aI && she->aI->playerLookingAt()) she->playerKnows = true;
  if (!isForced && IsLinePlaying()) {
    ++dropped_;
    return;
  }
  if (SoundManager::instance) SoundManager::instance->PlayRandomAIDetectedSound();
  // The detection sound has already played, so during the cooldown she is noticed without words. A
  // forced call ignores the cooldown but starts it again.
  if (!isForced && foundYouTimer > 0.0f) return;
  foundYouTimer = 10.0f;
  Say(Pick(VoiceSet::FoundYou), true, FaceExpression::Crazy);
}

void VelmoraFacialControl::DontHide() { Say(Pick(VoiceSet::DontHide), true, FaceExpression::Calm); }
void VelmoraFacialControl::NotHere() { Say(Pick(VoiceSet::NotHere), true, FaceExpression::Calm); }

void VelmoraFacialControl::There() {
  if (!IsLinePlaying()) Say(Pick(VoiceSet::There), false, FaceExpression::Crazy);
}

void VelmoraFacialControl::PlayAreYouInTheRoom() {
  if (!IsLinePlaying()) Say(Pick(VoiceSet::YouAreInRoom), true, FaceExpression::Calm);
}

void VelmoraFacialControl::PlayRandomLaugh() {
  if (timeBeforeNextLaugh > 0.0f) return;
  VelmoraController* she = controller.get();
  const AIState s = she ? she->state() : AIState::Idle;
  // The roll comes first, so a random draw is used in any state. While attacking or having found
  // him, one call in four gives a threat or a full laugh, one in eight each.
  if (engine().random().Range(0, 4) == 0 && (s == AIState::Attacking || s == AIState::FoundYou)) {
    if (engine().random().Range(0, 2) == 0)
      PlayFullThreat();
    else
      PlayFullLaugh(false);
    return;
  }
  // Set before the busy check, so a request made while she is talking also uses up the 3 s.
  timeBeforeNextLaugh = 3.0f;
  if (IsLinePlaying()) return;
  if (LipSyncVoice* laugh = PickSound(laughs_)) Say(*laugh, false, FaceExpression::Laughing);
}

void VelmoraFacialControl::PlayRandomLaughForce() {
  if (LipSyncVoice* laugh = PickSound(laughs_)) Say(*laugh, false, FaceExpression::Laughing);
}

void VelmoraFacialControl::PlayRandomSurprise() {
  if (timeBeforeNextSurprise > 0.0f) return;
  timeBeforeNextSurprise = 5.0f;
  if (IsLinePlaying()) return;
  if (LipSyncVoice* gasp = PickSound(surprise_)) Say(*gasp, false, FaceExpression::Surprised);
}

void VelmoraFacialControl::PlayFullLaugh(bool force) {
  if (!force && timeBeforeNextLaugh > 0.0f) return;
  // The random laughs share this timer, so a full laugh holds them back for 8 s unless they are
  // forced.
  timeBeforeNextLaugh = 8.0f;
  if (!force && IsLinePlaying()) return;
  BodyTrigger("Laughing");
  Say(fullLaugh_, false, FaceExpression::Laughing);
}

void VelmoraFacialControl::PlayFullThreat() {
  if (IsLinePlaying()) return;
  auto& punish = sets_[static_cast<std::size_t>(VoiceSet::IWillPunish)];
  if (punish.size() < 3) return;
  VelmoraController* she = controller.get();
  const PlayerInterface* player = she ? she->playerChar.get() : nullptr;
  int element = 0;
  if (player && player->GetHealth() < 100.0f && engine().random().Range(0, 2) == 0) {
    element = 2;
    Say(punish[2], true, FaceExpression::Angry);
    BodyTrigger("Threat2");
  } else {
    element = IWillPunish();
    BodyTrigger("Threat");
  }
  StartLinked(punish[static_cast<std::size_t>(element)].linkedVoice);
}

int VelmoraFacialControl::IWillPunish() {
  auto& punish = sets_[static_cast<std::size_t>(VoiceSet::IWillPunish)];
  VelmoraController* she = controller.get();
  const bool angry = she && she->mood->KeyDoorsUnlockedAtLeast(1);
  const int coin = engine().random().Range(0, 2);
  const int element = angry ? coin : 1;
  if (static_cast<std::size_t>(element) < punish.size())
    Say(punish[static_cast<std::size_t>(element)], true, FaceExpression::Angry);
  return element;
}

void VelmoraFacialControl::IWillKillYou() {
  auto& angry = sets_[static_cast<std::size_t>(VoiceSet::AngryVoice)];
  if (angry.size() > 1) Say(angry[1], true, FaceExpression::Angry);
}

void VelmoraFacialControl::PlayFinalKillingSound() {
  // Rolls 0, 1 and 2 give the full laugh, three in four; a 3 gives the threat and its follow-up.
  // Neither waits for a line in progress.
  if (engine().random().Range(0, 4) < 3) {
    Say(fullLaugh_, false, FaceExpression::Laughing);
    return;
  }
  auto& punish = sets_[static_cast<std::size_t>(VoiceSet::IWillPunish)];
  if (punish.size() < 3) return;
  Say(punish[2], false, FaceExpression::Angry);
  StartLinked(punish[2].linkedVoice);
}

void VelmoraFacialControl::PlayFullCrazy() {
  // The gasp goes first because starting it sets the Surprised look, which the crazed one then
  // replaces. Update ends the look at the first step without a line playing or pending.
  PlayRandomSurprise();
  crazyLook_ = true;
  if (VelmoraFace* f = face.get()) f->expression = FaceExpression::Crazy;
}

// The text has to match a line of the Voices set exactly. True means the line was found and passed
// to Say, which may still be waiting for its speech.
bool VelmoraFacialControl::PlayVoice(std::string_view text) {
  for (LipSyncVoice& line : sets_[static_cast<std::size_t>(VoiceSet::Voices)]) {
    if (line.voiceline == text) {
      Say(line, false, FaceExpression::Calm);
      return true;
    }
  }
  return false;
}

void VelmoraFacialControl::PlayNotAllow() { Say(Pick(VoiceSet::NotAllow), true, FaceExpression::Angry); }
