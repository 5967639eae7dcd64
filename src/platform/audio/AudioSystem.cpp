/*
 * Holds the live voices in one dense list, advances their time itself and mirrors each start,
 * pause and stop to the backend. A frame runs in three steps: OnFrameBegin moves time on and ends
 * finished voices, OnLateFrame sends the current parameters and the listener, and OnFrameEnd
 * closes the backend's frame. Ending a voice reorders the list, so ids are the lasting handles,
 * while indexes and Voice pointers are not.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace lb {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {
  voices_.reserve(kMaxVoices);
  listeners_.reserve(4);
}

AudioSystem::~AudioSystem() {
  for (const Voice& v : voices_) backend_->StopVoice(v.id);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (const Voice& v : voices_) backend_->StopVoice(v.id);
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // The HRTF wish goes to the new backend before the voices restart on it.
  if (hrtf_ && backend_->hrtfAvailable()) backend_->SetHrtf(true);
  for (const Voice& v : voices_) StartOnBackend(v);
}

void AudioSystem::SetHrtf(bool on) {
  hrtf_ = on;
  if (backend_->hrtfAvailable()) backend_->SetHrtf(on);
}

void AudioSystem::SetMasterVolume(float volume) {
  // NaN and both infinities become 1, full volume, before the clamp.
  masterVolume_ = Mathf::Clamp01(std::isfinite(volume) ? volume : 1.0f);
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  for (const Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  const int i = static_cast<int>(group);
  if (i < 0 || i >= kAudioGroupCount) return;
  groupVolumes_[i] = Mathf::Clamp01(std::isfinite(volume) ? volume : 1.0f);
}

float AudioSystem::groupVolume(AudioGroup group) const {
  const int i = static_cast<int>(group);
  return i >= 0 && i < kAudioGroupCount ? groupVolumes_[i] : 1.0f;
}

// Master volume is left out because SetListener carries it. A source at volume 0.5 with one-shot
// scale 0.5 in a group at 0.8 gives 0.2. Only the source's own volume is clamped here, not the
// scale.
VoiceParams AudioSystem::ParamsOf(const Voice& v) const {
  VoiceParams p;
  p.clip = v.clip;
  p.startTime = static_cast<float>(v.time);
  if (const AudioSource* s = v.owner.get()) {
    p.volume = s->mute ? 0.0f : Mathf::Clamp01(s->volume) * v.volumeScale * groupVolume(s->group);
    p.pitch = s->pitch;
    // A one-shot never loops, even on a looping source; OnFrameBegin applies the same rule when it
    // decides whether to end the voice.
    p.loop = !v.oneShot && s->loop;
    p.spatialBlend = s->spatialBlend;
    p.position = s->transform().position();
    p.minDistance = s->minDistance;
    p.maxDistance = s->maxDistance;
  }
  return p;
}

void AudioSystem::StartOnBackend(const Voice& v) {
  backend_->StartVoice(v.id, ParamsOf(v));
  if (v.paused) backend_->PauseVoice(v.id, true);
}

VoiceId AudioSystem::StartVoice(AudioSource& owner, const AudioClipPtr& clip, float volumeScale, bool oneShot,
                                float startTime) {
  if (!clip) return 0;
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    Log::Warning("AudioSystem: all " + std::to_string(kMaxVoices) + " voices are busy; " + clip->name +
                 " is not played");
    return 0;
  }
  Voice v;
  v.id = nextId_++;
  // Id 0 means "refused" to callers, so when the 32-bit counter wraps to 0 it moves on to 1.
  if (nextId_ == 0) nextId_ = 1;
  v.owner = &owner;
  v.clip = clip;
  v.time = std::clamp(static_cast<double>(startTime), 0.0, static_cast<double>(clip->length));
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  voices_.push_back(std::move(v));
  backend_->StartVoice(voices_.back().id, ParamsOf(voices_.back()));
  return voices_.back().id;
}

// Fills the gap with the last voice instead of shifting the rest, so the order of voices is not
// kept and any reference to this slot is stale afterwards.
void AudioSystem::EndVoice(std::size_t index) {
  backend_->StopVoice(voices_[index].id);
  voices_[index] = std::move(voices_.back());
  voices_.pop_back();
}

void AudioSystem::StopVoice(VoiceId id) {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].id == id) return EndVoice(i);
  }
}

void AudioSystem::PauseVoice(VoiceId id, bool paused) {
  // The backend hears only real changes; pausing a paused voice does nothing.
  if (Voice* v = Find(id); v && v->paused != paused) {
    v->paused = paused;
    backend_->PauseVoice(id, paused);
  }
}

bool AudioSystem::IsVoicePlaying(VoiceId id) const {
  const Voice* v = Find(id);
  return v && !v->paused;
}

float AudioSystem::VoiceTime(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? static_cast<float>(v->time) : 0.0f;
}

void AudioSystem::SetVoiceTime(VoiceId id, float seconds) {
  if (Voice* v = Find(id)) {
    v->time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length));
    // The backend seeks by restarting the voice at the new time.
    backend_->StopVoice(id);
    StartOnBackend(*v);
  }
}

void AudioSystem::StopVoicesOf(const AudioSource& owner) {
  // Runs from the back because EndVoice moves the last voice into slot i: that voice has already
  // been checked, so none is skipped.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].owner.get() == &owner) EndVoice(i);
  }
}

void AudioSystem::PauseVoicesOf(const AudioSource& owner, bool paused) {
  for (Voice& v : voices_) {
    if (v.owner.get() == &owner) PauseVoice(v.id, paused);
  }
}

bool AudioSystem::AnyVoicePlaying(const AudioSource& owner) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.owner.get() == &owner && !v.paused; });
}

void AudioSystem::Add(AudioListener* l) {
  // A repeated add keeps the listener's first place. The front one is in use, and when it is
  // removed the next takes over.
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void AudioSystem::Remove(AudioListener* l) { std::erase(listeners_, l); }

void AudioSystem::OnFrameBegin() {
  const double dt = engine_.time().unscaledDeltaTime;
  for (std::size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    const AudioSource* owner = v.owner.get();
    // The source is gone, so its voice ends even if it was paused.
    if (!owner) {
      EndVoice(i);
      continue;
    }
    if (v.paused) continue;
    // Negative pitch counts as 0, so time never runs backwards. At pitch 2 a 0.25 s frame adds 0.5
    // s, and a 1 s clip ends on the second such frame.
    v.time += dt * std::max(0.0f, owner->pitch);
    const double length = v.clip->length;
    const bool loops = !v.oneShot && owner->loop;
    // Wrapping keeps the overshoot: 1.25 s in a 1 s loop becomes 0.25 s. A looping clip of zero
    // length takes the other branch and ends, since fmod by 0 would give NaN.
    if (loops && length > 0.0) {
      v.time = std::fmod(v.time, length);
    } else if (v.time >= length - 1e-9) {
      EndVoice(i);
    }
  }
}

void AudioSystem::OnLateFrame() {
  for (const Voice& v : voices_) {
    if (v.owner) backend_->UpdateVoice(v.id, ParamsOf(v));
  }
  // With no listener the default position and rotation are sent, so the master volume still
  // reaches the backend each frame.
  Vector3 position;
  Quaternion rotation;
  if (AudioListener* l = listener()) {
    position = l->transform().position();
    rotation = l->transform().rotation();
  }
  backend_->SetListener(position, rotation, masterVolume_);
}

void AudioSystem::OnFrameEnd() { backend_->EndFrame(engine_.time().unscaledDeltaTime); }

}  // namespace lb
