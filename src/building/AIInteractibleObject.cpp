/*
 * Links a workable object to its door and light switch at wake-up, then answers which standing
 * spot is closest and whether its door is open.
 */
#include "building/AIInteractibleObject.h"

#include "building/AIRoom.h"

void AIInteractibleObject::Awake() {
  dynamicObj = gameObject().GetComponent<DynamicObjectInterface>();
  if (dynamicNode) {
    // With a node set, the door comes from that node and replaces the one looked up on this
    // object, so the open check follows the node's door.
    dynamicNode = gameObject().GetComponent<DynamicNodeInterface>();
    if (dynamicNode) dynamicObj = dynamicNode->door;
  }
  lightSwitch = gameObject().GetComponent<LightSwitchInterface>();
}

lb::Vector3 AIInteractibleObject::GetNearestDoorPoint(const lb::Vector3& source) {
  float best = 1000.0f;
  int bestIndex = -1;
  for (int i = 0; i < static_cast<int>(pointsOfInteraction.size()); ++i) {
    const auto& spot = pointsOfInteraction[i];
    // Empty spots are skipped but still count in the index, so the stored number fits
    // pointsOfInteraction directly.
    if (!spot) continue;
    const float d = lb::Vector3::Distance(spot->transform().position(), source);
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  }
  if (bestIndex < 0) return lb::Vector3::zero();
  lastPointInteracted = bestIndex;
  return pointsOfInteraction[bestIndex]->transform().position();
}

bool AIInteractibleObject::IsDynamicObjectOpen() const { return dynamicObj && dynamicObj->isOpened; }

void AIInteractibleObject::Reflect(lb::ComponentTypeBuilder<AIInteractibleObject>& b) {
  b.Field("isLocker", &AIInteractibleObject::isLocker);
  b.Field("interactibleType", &AIInteractibleObject::interactibleType);
  b.Field("lastPointInteracted", &AIInteractibleObject::lastPointInteracted);
  b.Field("hasDeadBody", &AIInteractibleObject::hasDeadBody);
}
