#pragma once
// A patrol spot of the zombie that notices who stands in front of it.
#include <string>
#include <vector>

#include "building/SceneNames.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

namespace lb {
class Collider;
class PhysicsWorld;
}  // namespace lb

class PatrolPoint : public lb::Component {
  LB_COMPONENT(PatrolPoint)

 public:
  float radius = 1.0f;  // metres: sphere radius and sweep length along the point's forward
  std::string PlayerTag = scene_tag::Player;
  std::string ZombieTag = scene_tag::Zombie;
  bool InTrigger = false;        // cleared again late in every frame
  bool zombieInTrigger = false;  // stays set until its user clears it

  // Sweeps the sphere and sets InTrigger / zombieInTrigger from the tags it hits (a broadphase
  // look first skips the sweep when nothing tagged is near).
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  static void Reflect(lb::ComponentTypeBuilder<PatrolPoint>& b);

 private:
  bool TaggedColliderNearby(const lb::PhysicsWorld& world, const lb::Vector3& from, const lb::Vector3& to);

  std::vector<lb::RaycastHit> hits_;  // reused every frame
  std::vector<lb::Collider*> nearby_;
};
