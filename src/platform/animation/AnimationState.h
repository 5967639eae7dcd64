#pragma once
// Playback state of one clip inside an Animation player, reached with animation["name"]. `time`
// is player seconds (beyond the length while a looping clip runs); `speed` may be negative to play
// backwards (set time = length first). `weight` is the blend weight 0..1.
#include <string>

#include "platform/animation/AnimationClip.h"

namespace lb {

class AnimationState {
 public:
  std::string name;
  AnimationClipPtr clip;
  float time = 0.0f;
  float speed = 1.0f;
  float weight = 0.0f;
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;

  float length() const { return clip ? clip->length : 0.0f; }
  float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
  void SetNormalizedTime(float t) { time = t * length(); }

 private:
  friend class Animation;
  float targetWeight_ = 0.0f;
  float fadeSpeed_ = 0.0f;    // weight per second; 0 jumps
  bool justStarted_ = false;  // events at the start time fire on the first step
  bool finished_ = false;     // a Once clip reached its end this step
};

}  // namespace lb
