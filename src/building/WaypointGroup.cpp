#include "building/WaypointGroup.h"

void WaypointGroup::Awake() {
  // Room for one full refill after a shrink, so upkeep never allocates in play.
  Waypoints.reserve(static_cast<std::size_t>(transform().childCount()) * 2 + 8);
}

void WaypointGroup::Update() {
  const auto& children = transform().children();
  if (children.size() < Waypoints.size()) {
    Waypoints.clear();
  } else if (children.size() > Waypoints.size()) {
    for (lb::Transform* child : children) Waypoints.emplace_back(&child->gameObject());
  }
}
