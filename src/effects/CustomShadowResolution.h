#pragma once
// Sets its light's shadow-map size every frame from the previous frame's doubled `Value`:
// resolution = FinalResolution, then FinalResolution = 2 x Value. `Reset` restores 2048 / 4096
// once; a negative Value turns both to 0 (the quality setting's size is used).
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class CustomShadowResolution : public lb::Component {
  LB_COMPONENT(CustomShadowResolution)

 public:
  static void Reflect(lb::ComponentTypeBuilder<CustomShadowResolution>& b);

  int Value = 2048;
  int FinalResolution = 4096;
  bool Reset = false;

  void Update() override;
};
