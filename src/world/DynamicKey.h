#pragma once
// A pickup that gives one door its script key: using it sets the door's hasKey, and the door
// unlocks on its next use.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class DynamicObject;

class DynamicKey : public lb::Component {
  LB_COMPONENT(DynamicKey)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DynamicKey>& b);

  lb::Ref<DynamicObject> dynamicObject;

  void UseObject();
};
