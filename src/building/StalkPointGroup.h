#pragma once
// Holds every stalk point the stalker may use.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class StalkPoint;

class StalkPointGroup : public lb::Component {
  LB_COMPONENT(StalkPointGroup)

 public:
  std::vector<lb::Ref<StalkPoint>> StalkPoints;  // empty at construction; filled by the builder
};
