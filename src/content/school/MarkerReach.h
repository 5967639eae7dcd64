#pragma once
// The school's markers must stand where a path reaches them: her search waypoints, watching spots
// and their fallbacks, each room's key, waiting and lurking spots, the lockers' standing spots, and
// the patrol points (checked among themselves: they lie in the basement, below her floor). A marker
// no path reaches would be chosen by her nearest-first scans at a walking distance of 0 and would
// pull her to it for ever.
//
// On the school's root; the check runs once at start-up, when the navmesh has been baked (the
// navigation bakes at the first frame's beginning, before start-up steps). A marker without a path
// is moved to the nearest floor point within kMoveRadius that a path reaches, or, when there is
// none, removed from the scene; one error names every marker it moved or removed. About two
// hundred path queries of ~10 us each; nothing is kept afterwards.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace lb {
class GameObject;
class NavigationWorld;
}  // namespace lb

namespace content {

class MarkerReach : public lb::Component {
  LB_COMPONENT(MarkerReach)

 public:
  static constexpr float kMoveRadius = 3.0f;     // metres a marker may be moved onto the floor
  static constexpr float kReachSideways = 1.0f;  // metres between a path's end and the marker
  static constexpr float kReachUpright = 2.5f;   // metres up or down (a key on a shelf)

  lb::Vector3 from;  // where her paths start: her start in the layout
  // What the check did: "moved" and "removed" entries, as the error lists them.
  std::vector<std::string> moved, removed;

  static void Reflect(lb::ComponentTypeBuilder<MarkerReach>& b);
  void Start() override;

  // True when a path from `start` ends within reach of `at`.
  static bool Reaches(lb::NavigationWorld& navigation, const lb::Vector3& start, const lb::Vector3& at);

 private:
  void Check(lb::NavigationWorld& navigation, lb::GameObject* marker, const std::string& what,
             const lb::Vector3& start);
};

}  // namespace content
