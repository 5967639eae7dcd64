#pragma once
#include "platform/core/Component.h"

// Resets the game clock to normal speed when a scene is created.
class DefaultTimeScale : public lb::Component {
  LB_COMPONENT(DefaultTimeScale)

 public:
  void Awake() override;
};
