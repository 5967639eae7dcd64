#pragma once
// A spot from which she watches the player, typically beside a door frame or a hall corner.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

class AIRoom;

class StalkPoint : public lb::Component {
  LB_COMPONENT(StalkPoint)

 public:
  // Height of the derived stalkMid above the spot, metres.
  static constexpr float kStalkMidHeight = 2.0f;

  // Eye spot tested for a clear line to the player's head.
  lb::Ref<lb::GameObject> midPoint;
  // Derived at creation: position + 2 m up, or customStalkMid's position. Tested for a blocked line.
  lb::Vector3 stalkMid;
  // Fallback spots used when no spot qualifies.
  std::vector<lb::Ref<StalkPoint>> hideBackStalkPoint;
  bool isStalkingRight = false;            // declared; the pose side comes from "Right" in the object name
  lb::Ref<lb::GameObject> rotateTowards;   // optional: face pointer's forward while standing here
  lb::Ref<StalkPoint> pair;                // declared, not read
  lb::Ref<lb::GameObject> customStalkMid;  // optional override of stalkMid
  bool isDoorStalkPoint = false;
  lb::Ref<AIRoom> roomStalkPoint;       // the room this spot looks into (optional)
  lb::Ref<lb::GameObject> prePosition;  // optional: the spot moves here at creation
  lb::Ref<lb::GameObject> pointer;      // its forward is the spot's facing

  // Set-up: move to prePosition, derive stalkMid, register with roomStalkPoint (last one wins).
  void Awake() override;

  static void Reflect(lb::ComponentTypeBuilder<StalkPoint>& b);
};
