/*
 * Caches the door, node and light-switch components found on the same object and answers where to
 * stand to use it and whether it is open. Awake fills the links that IsDynamicObjectOpen reads, so
 * it has to run first.
 */
#include "stalker/AIInteractibleObject.h"

#include "stalker/AIRoom.h"

// The door, node and light-switch components belong to the world objects system. When it is part
// of the build, the links are taken from the same object at creation as the stalker expects.
#if __has_include("world/DynamicObject.h")
#include "world/DynamicObject.h"
#define LB_HAS_DYNAMIC_OBJECT 1
#endif
#if __has_include("world/DynamicNode.h")
#include "world/DynamicNode.h"
#define LB_HAS_DYNAMIC_NODE 1
#endif
#if __has_include("world/LightSwitch.h")
#include "world/LightSwitch.h"
#define LB_HAS_LIGHT_SWITCH 1
#endif

void AIInteractibleObject::Awake() {
#ifdef LB_HAS_DYNAMIC_OBJECT
  dynamicObj = gameObject().GetComponent<DynamicObject>();
#endif
#ifdef LB_HAS_DYNAMIC_NODE
  // Runs after the direct lookup because the node's door replaces the object found there.
  if (dynamicNode) {
    dynamicNode = gameObject().GetComponent<DynamicNode>();
    if (dynamicNode) dynamicObj = dynamicNode->door;
  }
#endif
#ifdef LB_HAS_LIGHT_SWITCH
  lightSwitch = gameObject().GetComponent<LightSwitch>();
#endif
}

// Scans for the closest spot under 1000 m and records its index in lastPointInteracted. Spots at
// 4, 2 and 2 m give index 1, as a tie keeps the earlier one. With no usable spot it returns the
// zero vector and leaves the index alone.
lb::Vector3 AIInteractibleObject::GetNearestDoorPoint(const lb::Vector3& source) {
  float best = 1000.0f;
  int bestIndex = -1;
  for (int i = 0; i < static_cast<int>(pointsOfInteraction.size()); ++i) {
    const auto& spot = pointsOfInteraction[i];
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

bool AIInteractibleObject::IsDynamicObjectOpen() const {
#ifdef LB_HAS_DYNAMIC_OBJECT
  return dynamicObj && dynamicObj->isOpened;
#else
  // Without the door component in the build, everything counts as closed.
  return false;
#endif
}

void AIInteractibleObject::Reflect(lb::ComponentTypeBuilder<AIInteractibleObject>& b) {
  b.Field("isLocker", &AIInteractibleObject::isLocker);
  b.Field("interactibleType", &AIInteractibleObject::interactibleType);
  b.Field("lastPointInteracted", &AIInteractibleObject::lastPointInteracted);
  b.Field("hasDeadBody", &AIInteractibleObject::hasDeadBody);
}
