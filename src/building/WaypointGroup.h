#pragma once
// A parent object whose children are search waypoints; `Waypoints` mirrors the children.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class WaypointGroup : public lb::Component {
  LB_COMPONENT(WaypointGroup)

 public:
  // Empty at construction; kept equal to the child objects in child order (see Update).
  std::vector<lb::Ref<lb::GameObject>> Waypoints;

  void Awake() override;
  // Fewer children than entries: the list is cleared; more: every child is appended in order.
  void Update() override;
};
