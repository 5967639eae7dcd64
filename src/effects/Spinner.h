#pragma once
// The loading indicator: while `isSpinning`, its rectangle turns by -RotateSpeed x frame time
// about z every frame (clockwise on screen).
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

class Spinner : public lb::Component {
  LB_COMPONENT(Spinner)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Spinner>& b);

  float RotateSpeed = 200.0f;  // degrees per second
  bool isSpinning = true;

  void Update() override;
};
