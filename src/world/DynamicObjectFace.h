#pragma once
// The part of a door, locker door, drawer or lever that the building model reads: whether it
// stands open. The world object (DynamicObject) derives from it; the building model and the key
// director see it only through this face.
#include "platform/core/Component.h"

class DynamicObjectFace : public lb::Component {
 public:
  bool isOpened = false;
};
