/*
 * Sends the clip events that a step of player time passes over, and mixes transform curves from
 * several clips into one pose. Event times are laid out on the unwrapped time line, pass after
 * pass, and tested against the step's span. For poses, Add gathers a running weighted average per
 * transform, and nothing is written to the transforms until Apply.
 */
#include "platform/animation/ClipPlayback.h"

#include <any>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace lb {

namespace {
void Send(GameObject& target, const AnimationEvent& e) {
  switch (e.argument) {
    case AnimationEvent::Argument::None:
      target.SendMessage(e.functionName);
      break;
    case AnimationEvent::Argument::String:
      target.SendMessage(e.functionName, std::any(e.stringParameter));
      break;
    case AnimationEvent::Argument::Float:
      target.SendMessage(e.functionName, std::any(e.floatParameter));
      break;
    case AnimationEvent::Argument::Int:
      target.SendMessage(e.functionName, std::any(e.intParameter));
      break;
  }
}

// The start is left out by default because the previous step already included it as its end. When
// `from` equals `to`, the second return matches only that exact time, and only with `includeFrom`.
bool InSpan(double u, double from, double to, bool includeFrom) {
  if (to > from) return (includeFrom ? u >= from : u > from) && u <= to;
  return (includeFrom ? u <= from : u < from) && u >= to;
}
}  // namespace

void FireClipEvents(const AnimationClip& clip, GameObject& target, double from, double to, WrapMode mode,
                    bool includeFrom) {
  if (clip.events.empty() || clip.length <= 0.0f) return;
  if (from == to && !includeFrom) return;
  const double L = clip.length;
  const bool forward = to >= from;
  if (mode != WrapMode::Loop && mode != WrapMode::PingPong) {
    // One pass: the player holds at the ends.
    const double a = std::clamp(from, 0.0, L);
    // With a length of 1, a step from 0.9 to 1.3 covers 0.9 to 1 and fires an event at 1. The next
    // step, 1.3 to 1.6, clamps to 1 and 1 and returns, so the event isn't repeated.
    const double b = std::clamp(to, 0.0, L);
    if (a == b && !includeFrom) return;
    const int n = static_cast<int>(clip.events.size());
    for (int k = 0; k < n; ++k) {
      // Index order stands for time order, so the events must be sorted by time.
      const AnimationEvent& e = clip.events[static_cast<std::size_t>(forward ? k : n - 1 - k)];
      if (InSpan(e.time, a, b, includeFrom)) Send(target, e);
    }
    return;
  }
  const double lo = std::min(from, to);
  const double hi = std::max(from, to);
  // Rounding down rather than towards zero keeps negative times in the right pass: -0.5 with
  // length 2 is pass -1.
  const auto firstPass = static_cast<long long>(std::floor(lo / L));
  const auto lastPass = static_cast<long long>(std::floor(hi / L));
  const int n = static_cast<int>(clip.events.size());
  for (long long step = 0; step <= lastPass - firstPass; ++step) {
    const long long pass = forward ? firstPass + step : lastPass - step;
    const bool reversed = mode == WrapMode::PingPong && (pass % 2 != 0);
    for (int k = 0; k < n; ++k) {
      // Within a pass, events come in the order the player meets them.
      const bool ascending = forward != reversed;
      const AnimationEvent& e = clip.events[static_cast<std::size_t>(ascending ? k : n - 1 - k)];
      const double local = reversed ? L - e.time : e.time;
      // Example with length 2, looping, from 1.5 to 4.5: an event at 0.5 lands on 0.5, 2.5 and 4.5
      // in passes 0 to 2, and the last two fire. In ping-pong, pass 1 is mirrored, so the same
      // event lands on 3.5.
      const double u = static_cast<double>(pass) * L + local;
      if (InSpan(u, from, to, includeFrom)) Send(target, e);
    }
  }
}

void PoseBlender::Add(Transform& root, const AnimationClip& clip, float clipTime, float weight, bool skipRoot) {
  if (weight <= 0.0f) return;
  for (const TransformCurve& curve : clip.curves) {
    if (skipRoot && curve.path.empty()) continue;
    Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
    if (!target) continue;
    Sample* s = nullptr;
    for (Sample& existing : samples_) {
      if (existing.target == target) s = &existing;
    }
    if (!s) {
      samples_.push_back({target, target->localPosition(), target->localRotation(), 0.0f, 0.0f});
      s = &samples_.back();
    }
    if (!curve.position.empty()) {
      const Vector3 p = curve.SamplePosition(clipTime);
      const float total = s->positionWeight + weight;
      // The first sample is taken whole whatever its weight; later ones move the average by their
      // share of the total. Positions 0, 10 and 20 with weights 1, 1 and 2 give 0, 5 and 12.5.
      s->position = s->positionWeight <= 0.0f ? p : Vector3::LerpUnclamped(s->position, p, weight / total);
      s->positionWeight = total;
    }
    if (!curve.rotation.empty()) {
      const Quaternion q = Quaternion::Euler(curve.SampleRotation(clipTime));
      // Rotation has its own total because a curve may hold only one of the two channels.
      const float total = s->rotationWeight + weight;
      s->rotation = s->rotationWeight <= 0.0f ? q : Quaternion::Slerp(s->rotation, q, weight / total);
      s->rotationWeight = total;
    }
  }
}

// Channels without a sample keep their current value. The targets are raw pointers, so they must
// outlive the span from Add to Apply.
void PoseBlender::Apply() {
  for (const Sample& s : samples_) {
    if (s.positionWeight > 0.0f) s.target->SetLocalPosition(s.position);
    if (s.rotationWeight > 0.0f) s.target->SetLocalRotation(s.rotation);
  }
}

}  // namespace lb
