#pragma once
// A box that cuts a hole in the navmesh (carving) so agents plan around it, e.g. an open door
// leaf. The box is `size` around `center`, both in the object's local space (scaled and turned
// with it about the vertical axis), grown by the agent radius when carved. Fields are read every
// physics step; switching carving on or off rebuilds the touched tiles within that step.
//
// With carveOnlyStationary the hole is cut only after the object has stood still for
// timeToStationary seconds and removed while it moves; otherwise a moving obstacle is re-carved
// whenever it has moved more than moveThreshold metres (or turned ~6 degrees) from where it was
// carved. A non-carving obstacle does nothing.
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace lb {

class NavigationWorld;

class NavMeshObstacle : public Component {
  LB_COMPONENT(NavMeshObstacle)
 public:
  static void Reflect(ComponentTypeBuilder<NavMeshObstacle>& b);

  Vector3 center;                  // local centre of the box, m
  Vector3 size{1.0f, 1.0f, 1.0f};  // local size of the box, m
  bool carving = false;
  bool carveOnlyStationary = true;
  float moveThreshold = 0.1f;     // m
  float timeToStationary = 0.5f;  // s

  // True while the hole is in the navmesh (requested; tiles rebuild in the same physics step).
  bool isCarved() const { return s_.carvedRef != 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  // Carving state; a cloned obstacle starts uncarved.
  struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    NavigationWorld* world = nullptr;
    unsigned carvedRef = 0;  // tile cache obstacle, 0 when not carved
    Vector3 carvedCenter;
    float carvedYaw = 0.0f;
    Vector3 lastCenter;
    float lastYaw = 0.0f;
    float stationaryTime = 0.0f;
    bool seen = false;  // lastCenter holds a pose
    // The world box as last computed, kept while the transform (its version), centre and size
    // stay the same, so a resting obstacle costs a compare per step.
    bool poseKnown = false;
    unsigned poseVersion = 0;
    Vector3 poseOfCenter, poseOfSize;
    Vector3 poseCenter, poseHalf;
    float poseYaw = 0.0f;
  };
  State s_;
};

}  // namespace lb
