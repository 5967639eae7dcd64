#pragma once
// Puts a floating marker over every pickup of the school (the HUD's UIFloatingItem draws it while
// the pickup is near and in plain sight, and drops it when the pickup is taken). On the school's
// root; runs once at start-up, when the HUD exists.
#include "platform/core/Component.h"

namespace content {

class FloatingPickups : public lb::Component {
  LB_COMPONENT(FloatingPickups)

 public:
  static void Reflect(lb::ComponentTypeBuilder<FloatingPickups>&) {}
  void Start() override;
};

}  // namespace content
