/*
 * Sets a flag on the linked door when used; without a door it does nothing.
 */
#include "world/DynamicKey.h"

#include "interfaces/WorldMessages.h"
#include "world/DynamicObject.h"

void DynamicKey::Reflect(lb::ComponentTypeBuilder<DynamicKey>& b) {
  b.Message(world_msg::UseObject, &DynamicKey::UseObject);
}

void DynamicKey::UseObject() {
  if (dynamicObject) dynamicObject->hasKey = true;
}
