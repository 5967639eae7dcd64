#pragma once
// Every pickup of the school must be one the player can aim at: from some standing point around
// it (a free capsule on the floor, up to kReach metres away) the interaction ray from his eye
// meets the pickup itself before anything else. A pickup inside a table's solid box or under a
// desk fails (one lying in a drawer is left out: the drawer must be opened first). On the school's root; the check runs
// once at start-up and logs one error naming every pickup it cannot reach. About 72 standing points of two sphere
// checks and two rays each per pickup, a few milliseconds for the school; nothing is kept afterwards.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

namespace content {

class PickupReach : public lb::Component {
  LB_COMPONENT(PickupReach)

 public:
  static constexpr float kReach = 2.6f;          // metres from the eye (the interaction ray is 3 m)
  static constexpr float kEyeHeight = 1.9f;      // metres above the feet, standing
  static constexpr float kCapsuleRadius = 0.4f;  // the player's

  static void Reflect(lb::ComponentTypeBuilder<PickupReach>& b);
  void Start() override;

  // The pickups under `root` (InventoryItem objects, active) that no standing point reaches, by
  // name and position.
  static std::vector<std::string> Unreachable(lb::Engine& engine, const lb::GameObject& root);
  // Whether a standing point reaches `pickup`.
  static bool Reachable(lb::Engine& engine, const lb::GameObject& pickup);
};

}  // namespace content
