#pragma once
// A door, locker, light switch or power switch the stalker can work, with the spots she stands on
// to do it. The world objects it drives (DynamicObject, DynamicNode, LightSwitch) sit above the
// building model; it links them through their faces, taken from the same object at creation.
#include <vector>

#include "building/BuildingTypes.h"
#include "building/DynamicNodeInterface.h"
#include "building/DynamicObjectInterface.h"
#include "building/LightSwitchInterface.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

class AIRoom;

class AIInteractibleObject : public lb::Component {
  LB_COMPONENT(AIInteractibleObject)

 public:
  // Standing spots: a door has one per side (0, 1); a locker 0 in front, 1 beside; a switch 0.
  std::vector<lb::Ref<lb::GameObject>> pointsOfInteraction;
  lb::Ref<DynamicObjectInterface> dynamicObj;
  lb::Ref<DynamicNodeInterface> dynamicNode;
  // Per-side handles of a door (0 and 1), used when she slams the door from one side.
  std::vector<lb::Ref<DynamicNodeInterface>> childrenNodes;
  lb::Ref<LightSwitchInterface> lightSwitch;
  // On the power-switch object only: the lever that cuts the building's power.
  lb::Ref<DynamicObjectInterface> powerSwitch;
  bool isLocker = false;  // declared for authoring, not read
  AIInteractibleType interactibleType = AIInteractibleType::Door;
  lb::Ref<AIRoom> room;
  int lastPointInteracted = 0;
  bool hasDeadBody = false;

  void Awake() override;

  // Position of the standing spot nearest to `source`; stores its index in lastPointInteracted.
  // Ties keep the earlier spot. With no spot within 1000 m: the zero vector, index unchanged.
  lb::Vector3 GetNearestDoorPoint(const lb::Vector3& source);
  // True when the driven door or locker door stands open. False while no door object is attached.
  bool IsDynamicObjectOpen() const;

  static void Reflect(lb::ComponentTypeBuilder<AIInteractibleObject>& b);
};
