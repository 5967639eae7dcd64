#pragma once
// The data on floor and surface colliders: which kind of floor it is, its room or locker, the CCTV
// camera covering it and a surface or hall label. No behaviour; footsteps, the stalker, the key
// director, the weapon and the CCTV recorder read it.
#include <string>

#include "building/BuildingTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AIRoom;
class AIInteractibleObject;

class CustomTag : public lb::Component {
  LB_COMPONENT(CustomTag)

 public:
  // Surface name that bullet marks match in place of the scene tag; on a hall floor, the hall label.
  std::string Tag;
  AIFloor aiFloorType = AIFloor::Normal;
  lb::Ref<AIRoom> room;                  // for Room and Locker floors
  lb::Ref<AIInteractibleObject> locker;  // for Locker floors
  int cameraRecordTag = -1;              // index of the CCTV camera covering this floor, -1 none

  static void Reflect(lb::ComponentTypeBuilder<CustomTag>& b);
};
