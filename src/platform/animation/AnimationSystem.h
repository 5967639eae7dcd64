#pragma once
// Advances every enabled Animation and Animator once per frame, after the frame steps and the
// routines (EngineSystem::OnAnimate), by the scaled frame time (real time for players set to
// unscaled time). Players register themselves while enabled.
#include <vector>

#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;
class Animation;
class Animator;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine);
  void OnAnimate() override;

  void Add(Animation* a);
  void Remove(Animation* a);
  void Add(Animator* a);
  void Remove(Animator* a);
  int playerCount() const;

 private:
  Engine& engine_;
  std::vector<Animation*> animations_;
  std::vector<Animator*> animators_;
  bool iterating_ = false;
  bool holes_ = false;
};

}  // namespace lb
