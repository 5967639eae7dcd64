#pragma once
// The distance (metres from the camera) a grabbable object is held at when it is picked up,
// instead of where it lay. Optional, on the object.
#include "platform/core/Component.h"

class DragDistance : public lb::Component {
  LB_COMPONENT(DragDistance)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DragDistance>& b) {
    b.Field("dragDistance", &DragDistance::dragDistance);
  }
  float dragDistance = 1.5f;  // metres
};
