#pragma once
// The clip player: named clips, Play, CrossFade, Stop, per-clip state and events. Advanced by the
// AnimationSystem after the frame steps on scaled game time (or real time with useUnscaledTime).
//
// Wrap modes: Once stops the clip at its end (the last pose stays, time goes back to 0, the clip no
// longer plays); Loop and PingPong play on; ClampForever holds the last pose and keeps playing.
// Events fire once per pass when the player time crosses them (including the start time on the
// first step after Play), in order, honouring speed, by GameObject::SendMessage on this object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace lb {

class Animation : public Component {
  LB_COMPONENT(Animation)

 public:
  static void Reflect(ComponentTypeBuilder<Animation>& b);
  Animation() = default;

  std::string defaultClipName;  // played by Play() and, with playAutomatically, on start-up
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // for clips whose own mode is Default
  bool useUnscaledTime = false;
  // Names of library clips to add at creation (authored scenes list them here).
  std::vector<std::string> clipNames;

  // Adds (or replaces) a clip under `name` (the clip's own name when empty).
  void AddClip(const AnimationClipPtr& clip, std::string_view name = {});
  void RemoveClip(std::string_view name);
  AnimationClipPtr GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The state of clip `name`; null (and an error) when there is none.
  AnimationState* operator[](std::string_view name);
  AnimationState* GetState(std::string_view name);

  // Plays the default clip / clip `name` at full weight and stops the others. Returns false (with
  // an error) for an unknown clip.
  bool Play();
  bool Play(std::string_view name);
  // Fades clip `name` in and every other clip out over `fadeLength` seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Steps every playing clip by `seconds`, fires events and applies the curves.
  void Advance(float seconds);
  // Applies the curves of the playing clips at their current times.
  void Sample();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A clone has the same clips (with their speed and wrap mode), nothing playing.
  void CopyClipsFrom(const Animation& source);
  AnimationState* Find(std::string_view name) const;
  WrapMode ModeOf(const AnimationState& s) const;
  void StopState(AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> states_;
  PoseBlender blender_;
};

}  // namespace lb
