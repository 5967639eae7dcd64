/*
 * Records where a moving object has been as a ring of timestamped points, and joins the
 * RenderWorld while enabled. Awake sizes the ring; after that Follow drops expired points from the
 * head and appends new ones at the tail, while GetPoint turns an age-ordered index into a ring
 * slot.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace lb {

void TrailRenderer::Reflect(ComponentTypeBuilder<TrailRenderer>& b) {
  b.Field("emitting", &TrailRenderer::emitting);
  b.Field("time", &TrailRenderer::time);
  b.Field("startWidth", &TrailRenderer::startWidth);
  b.Field("endWidth", &TrailRenderer::endWidth);
  b.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  b.Field("startColor", &TrailRenderer::startColor);
  b.Field("endColor", &TrailRenderer::endColor);
  b.Field("maxPoints", &TrailRenderer::maxPoints);
  b.Copied(&TrailRenderer::material);
}

void TrailRenderer::Awake() {
  maxPoints = Mathf::Clamp(maxPoints, 2, 4096);
  ring_.resize(static_cast<std::size_t>(maxPoints));
}

void TrailRenderer::OnEnable() { engine().Get<RenderWorld>().Add(this); }

void TrailRenderer::OnDisable() {
  if (auto* world = engine().TryGet<RenderWorld>()) world->Remove(this);
}

void TrailRenderer::Clear() {
  head_ = 0;
  count_ = 0;
}

const TrailRenderer::Point& TrailRenderer::GetPoint(int index) const {
  static const Point none{};
  if (index < 0 || static_cast<std::size_t>(index) >= count_) return none;
  // With 128 slots, head_ at 120 and index 10, this reads slot 130 % 128 = 2.
  return ring_[(head_ + static_cast<std::size_t>(index)) % ring_.size()];
}

void TrailRenderer::Follow(float now) {
  // The ring has no slots before Awake, and a modulo by zero would be undefined.
  if (ring_.empty()) return;
  // Expiry comes before the `emitting` test, so a stopped trail still fades away.
  while (count_ > 0 && now - ring_[head_].birthTime > time) {
    head_ = (head_ + 1) % ring_.size();
    --count_;
  }
  if (!emitting) return;
  const Vector3 position = transform().position();
  if (count_ > 0) {
    const Point& newest = ring_[(head_ + count_ - 1) % ring_.size()];
    if (Vector3::Distance(newest.position, position) < minVertexDistance) return;
  }
  // A full ring gives up its oldest point, so count_ stays within the ring's size.
  if (count_ == ring_.size()) {
    head_ = (head_ + 1) % ring_.size();
    --count_;
  }
  ring_[(head_ + count_) % ring_.size()] = {position, now};
  ++count_;
}

}  // namespace lb
