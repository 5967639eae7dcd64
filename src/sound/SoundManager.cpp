/*
 * Mixes the background layers by moving their volumes a little each fixed step, and plays one-shot
 * clips on request. FixedUpdate reads the stalker once and hands it first to BalanceLayers, which
 * trades the calm layer against the chase music, then to StepDanger, which may silence both. Clips
 * requested by name go through PlayNamed, which logs whatever is missing. `instance` is the
 * manager that woke last.
 */
#include "sound/SoundManager.h"

#include <algorithm>

#include "interfaces/VelmoraInterface.h"
#include "interfaces/VelmoraLink.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "sound/SoundMessages.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

float VolumeOf(const lb::AudioSource* s) { return s ? s->volume : 0.0f; }

// Raises `s` by `step` only while it is below `cap` (a volume authored above the cap stays).
void RiseTo(lb::AudioSource* s, float step, float cap) {
  // The min stops the last step at the cap: with a cap of 1, a volume of 0.95 and a step of 0.1
  // give 1, not 1.05.
  if (s && s->volume < cap) s->volume = std::min(cap, s->volume + step);
}

void FallBy(lb::AudioSource* s, float step) {
  if (s) s->volume = std::max(0.0f, s->volume - step);
}

}  // namespace

void SoundManager::Reflect(lb::ComponentTypeBuilder<SoundManager>& b) {
  b.Field("wordsBackground", &SoundManager::wordsBackground);
  b.Field("aiDetectedSound", &SoundManager::aiDetectedSound);
  b.Field("stabbingSound", &SoundManager::stabbingSound);
  b.Field("sneakAttackSound", &SoundManager::sneakAttackSound);
  b.Field("doorSlamDoor", &SoundManager::doorSlamDoor);
  b.Field("slice", &SoundManager::slice);
  b.Field("jumpscare", &SoundManager::jumpscare);
  b.Field("powerSwitch", &SoundManager::powerSwitch);
  b.Message(sound_msg::PlayRandomAIDetectedSound, &SoundManager::PlayRandomAIDetectedSound);
  b.Message(sound_msg::PlaySneakAttackSound, &SoundManager::PlaySneakAttackSound);
  b.Message(sound_msg::PlayRandomStab, &SoundManager::PlayRandomStab);
  b.Message(sound_msg::PlaySlice, &SoundManager::PlaySlice);
  b.Message(sound_msg::PlayPowerSwitch, &SoundManager::PlayPowerSwitch);
  b.Message(sound_msg::PlayJumpScare, &SoundManager::PlayJumpScare);
  b.Message(sound_msg::PlayWordsBackGround, &SoundManager::PlayWordsBackGround);
  b.Message(sound_msg::PlayDoorSlam, &SoundManager::PlayDoorSlam);
}

VelmoraInterface* SoundManager::aicontroller() const { return VelmoraLink::Face(); }

// ---------------------------------------------------------------- lifecycle

void SoundManager::Awake() {
  instance = this;
  ReportState();
}

void SoundManager::Start() {
  source = gameObject().GetComponent<lb::AudioSource>();
  if (!source) lb::Log::Error("SoundManager on " + gameObject().name() + " has no audio source for the calm layer");
  // Only reported: PlayRandomStab makes do with a shorter list, as long as it is not empty.
  if (stabbingSound.size() < static_cast<size_t>(kStabChoices))
    lb::Log::Error("SoundManager on " + gameObject().name() + " needs at least 3 stabbing sounds");
}

void SoundManager::OnDestroy() {
  // A manager that woke later has already taken the slot, and destroying this one must not clear
  // it.
  if (instance == this) instance = nullptr;
}

void SoundManager::FixedUpdate() {
  const float d = engine().time().fixedDeltaTime;
  const VelmoraInterface* stalker = aicontroller();
  // The order matters: while the player is held, this call may still raise a layer by one step,
  // and StepDanger sets it back to 0 in the same update.
  BalanceLayers(d, stalker);
  StepDanger(d, stalker);
}

// The step equals the elapsed time, so volumes move by 1 per second: at 0.02 s a step, a layer at
// 1 needs about 50 steps to fall silent. A playing murmur comes first and fades both layers. Chase
// music needs `inChase` and `playerKnows` together; a chase the player has not noticed keeps the
// calm layer.
void SoundManager::BalanceLayers(float d, const VelmoraInterface* stalker) {
  if (wordsSource && wordsSource->isPlaying()) {
    FallBy(source.get(), d);
    FallBy(music.get(), d);
  } else if (stalker && stalker->inChase && stalker->playerKnows) {
    RiseTo(music.get(), d, kLayerVolume);
    FallBy(source.get(), d);
  } else {
    RiseTo(source.get(), d, kLayerVolume);
    FallBy(music.get(), d);
  }
}

void SoundManager::StepDanger(float d, const VelmoraInterface* stalker) {
  // Without a danger source the other layers are not muted either, even while the player is held.
  if (!danger) return;
  if (stalker && stalker->playerHeld) {
    if (!danger->enabled()) danger->SetEnabled(true);
    // Five times as fast as the other layers: from 0 to full in about 0.2 s. Calm and chase are
    // cut at once instead of faded, and BalanceLayers brings the right one back from 0 after the
    // release.
    RiseTo(danger.get(), 5.0f * d, 1.0f);
    if (source) source->volume = 0.0f;
    if (music) music->volume = 0.0f;
    return;
  }
  // Falls at 10 per second, so a full volume is gone in about 0.1 s. The source is switched off
  // only once the subtraction goes below zero; a volume of exactly 0 waits for the next step.
  // Later steps go below zero again and are set back to 0.
  danger->volume -= 10.0f * d;
  if (danger->volume < 0.0f) {
    danger->volume = 0.0f;
    if (danger->enabled()) danger->SetEnabled(false);
  }
}

// ---------------------------------------------------------------- one-shots

void SoundManager::PlayNamed(lb::AudioSource* on, const std::string& clip, const char* what) {
  if (!on) {
    lb::Log::Error(std::string("SoundManager has no audio source for ") + what);
    return;
  }
  const auto& library = engine().Get<lb::AudioLibrary>();
  if (clip.empty() || !library.Has(clip)) {
    lb::Log::Error(std::string("SoundManager: no clip for ") + what + " (\"" + clip + "\")");
    return;
  }
  on->PlayOneShot(library.Get(clip));
}

void SoundManager::PlayRandomAIDetectedSound() {}

void SoundManager::PlaySneakAttackSound() { PlayNamed(source.get(), sneakAttackSound, "the sneak attack"); }

void SoundManager::PlayRandomStab() {
  // Picks among the first `kStabChoices` entries at most: clips listed beyond them are not played,
  // and a list of two gives a choice of two.
  const int choices = std::min(kStabChoices, static_cast<int>(stabbingSound.size()));
  if (choices == 0) {
    lb::Log::Error("SoundManager has no stabbing sounds");
    return;
  }
  lastStab_ = engine().random().Range(0, choices);
  PlayNamed(misc.get(), stabbingSound[static_cast<size_t>(lastStab_)], "a stab");
}

void SoundManager::PlaySlice() { PlayNamed(misc.get(), slice, "the slice"); }

void SoundManager::PlayPowerSwitch() { PlayNamed(misc.get(), powerSwitch, "the power switch"); }

void SoundManager::PlayJumpScare() { PlayNamed(misc.get(), jumpscare, "the jump scare"); }

void SoundManager::PlayDoorSlam() { PlayNamed(misc.get(), doorSlamDoor, "the door slam"); }

void SoundManager::PlayWordsBackGround(int index) {
  if (!wordsSource) {
    lb::Log::Error("SoundManager has no audio source for the murmurs");
    return;
  }
  // Tested before the index, so a request made during a murmur is dropped without an error, even
  // one with a bad index. BalanceLayers watches the same source to keep the layers down meanwhile.
  if (wordsSource->isPlaying()) return;  // one murmur at a time
  if (index < 0 || index >= static_cast<int>(wordsBackground.size())) {
    lb::Log::Error("SoundManager: no murmur " + std::to_string(index) + " (there are " +
                   std::to_string(wordsBackground.size()) + ")");
    return;
  }
  PlayNamed(wordsSource.get(), wordsBackground[static_cast<size_t>(index)], "a murmur");
}

void SoundManager::PlayAudio(const lb::AudioClipPtr& clip) {
  if (!misc) {
    lb::Log::Error("SoundManager has no audio source for one-shots");
    return;
  }
  misc->PlayOneShot(clip);  // a null clip is logged by the source
}

// ---------------------------------------------------------------- state

void SoundManager::ReportState() {
  // Registered from Awake, so a report can be asked for before Start has run.
  engine().SetStateReporter(
      "music",
      [this] {
        lb::Json j = lb::Json::object();
        // `source` is set in Start; until then the component is looked up directly, so the calm
        // volume is right from the beginning. A layer with no source reports 0.
        j["calm"] = VolumeOf(source.get() ? source.get() : gameObject().GetComponent<lb::AudioSource>());
        j["chase"] = VolumeOf(music.get());
        j["danger"] = VolumeOf(danger.get());
        j["dangerEnabled"] = danger && danger->enabled();
        j["murmuring"] = wordsSource && wordsSource->isPlaying();
        return j;
      },
      this);
}
