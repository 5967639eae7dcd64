#pragma once
// Shared by the clip player and the state machine: firing a clip's events over a span of player
// time, and blending the clips' transform curves into poses.
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Quaternion.h"

namespace lb {

class GameObject;
class Transform;

// Sends the message of every event of `clip` that the player passes going from time `from` to
// `to` (unwrapped player seconds; `to` < `from` when playing backwards) to `target`'s components,
// in the order they are passed: each event once per pass of the clip. The span excludes `from`
// unless `includeFrom` (the first step after starting), and includes `to`.
void FireClipEvents(const AnimationClip& clip, GameObject& target, double from, double to, WrapMode mode,
                    bool includeFrom);

// Collects weighted curve samples per transform and applies the blend. Reserve once; Begin/Add/
// Apply per frame do not allocate while fewer than the reserved transforms are animated.
class PoseBlender {
 public:
  PoseBlender() { samples_.reserve(16); }
  void Begin() { samples_.clear(); }
  // `skipRoot` leaves out the curves of the animated object itself (path ""): root motion.
  void Add(Transform& root, const AnimationClip& clip, float clipTime, float weight, bool skipRoot = false);
  void Apply();

 private:
  struct Sample {
    Transform* target = nullptr;
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  std::vector<Sample> samples_;
};

}  // namespace lb
