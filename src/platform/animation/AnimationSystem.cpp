#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace lb {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  animations_.reserve(256);
  animators_.reserve(64);
}

void AnimationSystem::OnAnimate() {
  const float scaled = engine_.time().frameDeltaTime;
  const float real = engine_.time().unscaledDeltaTime;
  iterating_ = true;
  // Players added during the walk (by an event) are stepped from the next frame.
  for (std::size_t i = 0, n = animations_.size(); i < n; ++i) {
    if (Animation* a = animations_[i]) a->Advance(a->useUnscaledTime ? real : scaled);
  }
  for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
    if (Animator* a = animators_[i]) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? real : scaled);
  }
  iterating_ = false;
  if (holes_) {
    std::erase(animations_, nullptr);
    std::erase(animators_, nullptr);
    holes_ = false;
  }
}

namespace {
template <class T>
void AddTo(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// During the frame's walk a removed player leaves a hole (cleared after the walk), so the walk's
// indices stay valid; returns whether a hole was made.
template <class T>
bool RemoveFrom(std::vector<T*>& list, T* item, bool iterating) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  if (!iterating) {
    list.erase(it);
    return false;
  }
  *it = nullptr;
  return true;
}
}  // namespace

void AnimationSystem::Add(Animation* a) { AddTo(animations_, a); }
void AnimationSystem::Add(Animator* a) { AddTo(animators_, a); }
void AnimationSystem::Remove(Animation* a) { holes_ |= RemoveFrom(animations_, a, iterating_); }
void AnimationSystem::Remove(Animator* a) { holes_ |= RemoveFrom(animators_, a, iterating_); }

int AnimationSystem::playerCount() const {
  return static_cast<int>(std::count_if(animations_.begin(), animations_.end(), [](auto* a) { return a != nullptr; }) +
                          std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a != nullptr; }));
}

}  // namespace lb
