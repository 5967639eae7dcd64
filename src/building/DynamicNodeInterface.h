#pragma once
// One handle of a door (a side she can slam it from), as the building model links it: the door
// it works. The world object (DynamicNode) derives from it.
#include "building/DynamicObjectInterface.h"
#include "platform/core/Component.h"

class DynamicNodeInterface : public lb::Component {
 public:
  lb::Ref<DynamicObjectInterface> door;
};
