#pragma once
// A patrol spot of the zombie that notices who stands in front of it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class PatrolPoint : public lb::Component {
  LB_COMPONENT(PatrolPoint)

 public:
  float radius = 1.0f;  // metres: sphere radius and sweep length along the point's forward
  std::string PlayerTag = "Player";
  std::string ZombieTag = "Zombie";
  bool InTrigger = false;        // cleared again late in every frame
  bool zombieInTrigger = false;  // stays set until its user clears it

  // Sweeps the sphere and sets InTrigger / zombieInTrigger from the tags it hits.
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  static void Reflect(lb::ComponentTypeBuilder<PatrolPoint>& b);

 private:
  std::vector<lb::RaycastHit> hits_;  // reused every frame
};
