#pragma once
// Chooses the stalker's start spot and the spot where she counts to ten before the hunt.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class RandomSpawner : public lb::Component {
  LB_COMPONENT(RandomSpawner)

 public:
  lb::Ref<lb::GameObject> aIEnemy;
  // Parallel arrays: start spots and the counting spot that belongs to each.
  std::vector<lb::Ref<lb::GameObject>> randomPositions;
  std::vector<lb::Ref<lb::GameObject>> hideAndSeekPos;
  int chosenSpot = 0;  // index chosen at creation, in [0, randomPositions.size())

  // Picks chosenSpot and moves the stalker there with her navigation agent switched off meanwhile.
  void Awake() override;
  // The counting spot of the chosen start, or null when the arrays do not match.
  lb::GameObject* ChosenHideAndSeekPos() const;

  static void Reflect(lb::ComponentTypeBuilder<RandomSpawner>& b);
};
