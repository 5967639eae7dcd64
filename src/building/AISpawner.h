#pragma once
// Places an enemy at one of several spots when the scene is created.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AISpawner : public lb::Component {
  LB_COMPONENT(AISpawner)

 public:
  lb::Ref<lb::GameObject> AIenemy;
  std::vector<lb::Ref<lb::GameObject>> randomPositions;

  // Moves AIenemy to a uniformly chosen element of randomPositions (nothing when either is missing).
  void Awake() override;
};
