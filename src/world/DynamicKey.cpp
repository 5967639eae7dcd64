/*
 * Turns a use message into hasKey on the linked door; with no door linked, nothing happens.
 */
#include "world/DynamicKey.h"

#include "world/DynamicObject.h"
#include "world/WorldMessages.h"

void DynamicKey::Reflect(lb::ComponentTypeBuilder<DynamicKey>& b) {
  b.Message(world_msg::UseObject, &DynamicKey::UseObject);
}

void DynamicKey::UseObject() {
  if (dynamicObject) dynamicObject->hasKey = true;
}
