#pragma once
// A ribbon following its object: while `emitting`, a point is added when the object has moved at
// least `minVertexDistance` since the last one; points older than `time` seconds fade out and are
// dropped. Points live in a ring sized at creation (maxPoints), so following never allocates.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/render/Material.h"

namespace lb {

class TrailRenderer : public Component {
  LB_COMPONENT(TrailRenderer)

 public:
  static void Reflect(ComponentTypeBuilder<TrailRenderer>& b);
  TrailRenderer() = default;

  struct Point {
    Vector3 position;
    float birthTime = 0.0f;  // seconds of game time
  };

  bool emitting = true;
  float time = 0.5f;         // seconds a point lives
  float startWidth = 0.05f;  // metres
  float endWidth = 0.0f;
  float minVertexDistance = 0.05f;  // metres
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  int maxPoints = 128;
  MaterialPtr material;

  void Clear();
  int positionCount() const { return static_cast<int>(count_); }
  // Oldest first, index in [0, positionCount()).
  const Point& GetPoint(int index) const;

  // Records the object's position at `now` seconds of game time (called by the RenderWorld).
  void Follow(float now);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Point> ring_;
  std::size_t head_ = 0;  // index of the oldest point
  std::size_t count_ = 0;
};

}  // namespace lb
