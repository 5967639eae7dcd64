#pragma once
// The crosshair a world object wants while it is targeted: sprites by resource path for a plain
// target, a locked one whose key the player carries, a found-locked one and an openable one, and
// the side of the square in UI units.
#include <string>

#include "platform/core/Component.h"

class CrosshairReticle : public lb::Component {
  LB_COMPONENT(CrosshairReticle)

 public:
  static void Reflect(lb::ComponentTypeBuilder<CrosshairReticle>& b);

  std::string interactSprite, interactUnlockSprite, interactOpenSprite;
  int size = 10;
};
