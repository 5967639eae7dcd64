#pragma once
// The part of a door, locker door, drawer or lever that the building model, the triggers and the
// stalker's senses read: its kind, its lock state and whether it stands open. The world object
// (DynamicObject) derives from it and keeps these fields current.
#include "building/DynamicTypes.h"
#include "platform/core/Component.h"

class DynamicObjectInterface : public lb::Component {
 public:
  Type_Dynamic dynamicType = Type_Dynamic::Door;
  Type_Use useType = Type_Use::Normal;
  bool isOpened = false;
};
