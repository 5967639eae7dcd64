/*
 * Plays named clips on one game object by keeping a state per clip in states_ and stepping those
 * states each time Advance is called. Play, CrossFade and Stop only change flags, weights and fade
 * targets; the pose moves in Advance, which updates weights and times, fires events, calls Sample
 * and then stops the clips that finished. Sample blends the enabled states through blender_.
 * OnEnable and OnDisable enter and remove the player in the AnimationSystem.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace lb {

void Animation::Reflect(ComponentTypeBuilder<Animation>& b) {
  b.Field("clip", &Animation::defaultClipName);
  b.Field("clips", &Animation::clipNames);
  b.Field("playAutomatically", &Animation::playAutomatically);
  b.Field("wrapMode", &Animation::wrapMode);
  b.Field("useUnscaledTime", &Animation::useUnscaledTime);
  // states_ is not among the fields above, so clips added in code reach a clone only through this
  // hook.
  b.OnClone(&Animation::CopyClipsFrom);
}

void Animation::CopyClipsFrom(const Animation& source) {
  // Time, weight and the enabled flag are left at their defaults, and the clip data itself is
  // shared with the source.
  for (const auto& s : source.states_) {
    auto copy = std::make_unique<AnimationState>();
    copy->name = s->name;
    copy->clip = s->clip;
    copy->speed = s->speed;
    copy->wrapMode = s->wrapMode;
    states_.push_back(std::move(copy));
  }
}

AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& s : states_) {
    if (s->name == name) return s.get();
  }
  return nullptr;
}

void Animation::AddClip(const AnimationClipPtr& clip, std::string_view name) {
  if (!clip) {
    Log::Error("Animation on " + gameObject().name() + ": AddClip was given no clip");
    return;
  }
  const std::string key = name.empty() ? clip->name : std::string(name);
  // Replacing only the clip keeps the state object, so pointers from GetState stay valid and its
  // speed, time and weight carry on.
  if (AnimationState* existing = Find(key)) {
    existing->clip = clip;
    return;
  }
  auto s = std::make_unique<AnimationState>();
  s->name = key;
  s->clip = clip;
  states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(states_, [&](const auto& s) { return s->name == name; });
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s ? s->clip : nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
  AnimationState* s = Find(name);
  if (!s) Log::Error("Animation on " + gameObject().name() + " has no clip named '" + std::string(name) + "'");
  return s;
}

AnimationState* Animation::operator[](std::string_view name) { return GetState(name); }

WrapMode Animation::ModeOf(const AnimationState& s) const {
  // The most specific mode wins: a Default state with a Loop clip in a player set to Once loops.
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
  return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

// Speed and wrap mode survive a stop; the time does not, so the next Play starts from 0.
void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.weight = 0.0f;
  s.targetWeight_ = 0.0f;
  s.fadeSpeed_ = 0.0f;
  s.time = 0.0f;
  s.justStarted_ = false;
  s.finished_ = false;
}

bool Animation::Play() {
  if (defaultClipName.empty()) {
    if (states_.empty()) {
      Log::Error("Animation on " + gameObject().name() + " has no clip to play");
      return false;
    }
    return Play(states_.front()->name);
  }
  return Play(defaultClipName);
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) return false;
  for (auto& s : states_) {
    if (s.get() != target && s->enabled) StopState(*s);
  }
  // A clip that is already playing keeps its time, so calling Play again does not restart it.
  // justStarted_ makes the next Advance include events lying exactly at the start time.
  if (!target->enabled) {
    target->enabled = true;
    target->justStarted_ = true;
  }
  target->weight = target->targetWeight_ = 1.0f;
  target->fadeSpeed_ = 0.0f;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  if (fadeLength <= 0.0f) {
    Play(name);
    return;
  }
  AnimationState* target = GetState(name);
  if (!target) return;
  // Weight change per second: a fadeLength of 0.5 gives 2, so a full fade takes 0.5 s, while a
  // clip at weight 0.5 is gone after 0.25 s.
  const float speed = 1.0f / fadeLength;
  for (auto& s : states_) {
    if (s.get() == target || !s->enabled) continue;
    s->targetWeight_ = 0.0f;
    s->fadeSpeed_ = speed;
  }
  // A target that is still playing, perhaps fading out, rises from its current weight instead of
  // dropping to 0.
  if (!target->enabled) {
    target->enabled = true;
    target->justStarted_ = true;
    target->weight = 0.0f;
  }
  target->targetWeight_ = 1.0f;
  target->fadeSpeed_ = speed;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->time = 0.0f;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_) {
    if (s->enabled) return true;
  }
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s && s->enabled;
}

void Animation::Advance(float seconds) {
  // A player with nothing playing (a closed door, a lamp switched off) poses nothing: no blend.
  if (std::none_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled && s->clip; })) return;
  // Indexed because an event handler may call AddClip and make states_ reallocate; the states live
  // behind pointers and do not move.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled || !s.clip) continue;
    s.weight =
        s.fadeSpeed_ > 0.0f ? Mathf::MoveTowards(s.weight, s.targetWeight_, s.fadeSpeed_ * seconds) : s.targetWeight_;
    // A clip that has faded out stops before its time moves, so it fires no events in this step.
    if (s.targetWeight_ <= 0.0f && s.weight <= 0.0f) {
      StopState(s);
      continue;
    }
    const WrapMode mode = ModeOf(s);
    const float length = s.clip->length;
    const float from = s.time;
    float to = from + seconds * s.speed;
    // Only Once is cut at the ends: at 0.95 of a 1 s clip, a 0.1 s step lands on 1.0 and not 1.05.
    // Other modes let the time run on, and Sample wraps it.
    if (mode == WrapMode::Once) {
      if (s.speed >= 0.0f && to >= length) {
        to = length;
        s.finished_ = true;
      } else if (s.speed < 0.0f && to <= 0.0f) {
        to = 0.0f;
        s.finished_ = true;
      }
    }
    // Stored before the events fire, so a handler that rewinds or stops this clip is not
    // overwritten.
    s.time = to;
    const bool includeFrom = s.justStarted_;
    s.justStarted_ = false;
    // Events may play, stop or cross-fade clips of this player; the state is re-read afterwards.
    FireClipEvents(*s.clip, gameObject(), from, to, mode, includeFrom);
  }
  Sample();
  // Finished clips stop only after Sample, which skips disabled states; stopping them sooner would
  // lose the final pose.
  for (auto& s : states_) {
    if (s->finished_) StopState(*s);
  }
}

void Animation::Sample() {
  blender_.Begin();
  for (const auto& s : states_) {
    if (!s->enabled || !s->clip || s->clip->curves.empty()) continue;
    blender_.Add(transform(), *s->clip, WrapClipTime(s->time, s->clip->length, ModeOf(*s)), s->weight);
  }
  blender_.Apply();
}

void Animation::Awake() {
  if (clipNames.empty()) return;
  AnimationLibrary& library = engine().Get<AnimationLibrary>();
  for (const std::string& n : clipNames) {
    // AddClip files each clip under its own name; names the library cannot supply are passed over.
    if (AnimationClipPtr clip = library.GetClip(n)) AddClip(clip);
  }
}

void Animation::Start() {
  // Find comes first because Play would log an error for an absent default clip.
  if (playAutomatically && !defaultClipName.empty() && Find(defaultClipName)) Play(defaultClipName);
}

void Animation::OnEnable() { engine().Get<AnimationSystem>().Add(this); }

void Animation::OnDisable() {
  // TryGet allows for an engine that has no AnimationSystem at this point.
  if (auto* system = engine().TryGet<AnimationSystem>()) system->Remove(this);
}

}  // namespace lb
