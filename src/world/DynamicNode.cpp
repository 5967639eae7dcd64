/*
 * Passes use messages on to a door together with this node's side, and answers whether that door
 * is locked or open. Both use paths are refused while the player is attacked or has fallen.
 */
#include "world/DynamicNode.h"

#include "interfaces/PlayerInterface.h"
#include "interfaces/WorldMessages.h"
#include "world/DynamicObject.h"

void DynamicNode::Reflect(lb::ComponentTypeBuilder<DynamicNode>& b) {
  b.Field("isSide", &DynamicNode::isSide);
  b.Message(world_msg::UseObject, &DynamicNode::UseObject);
  b.Message(world_msg::VelmoraUseObject, &DynamicNode::VelmoraUseObject);
}

DynamicObject* DynamicNode::Door() const { return lb::Ref<DynamicObject>(door).get(); }

// When no player is found the hands count as free, so the door can still be used.
bool DynamicNode::PlayerHandsTaken() const {
  const PlayerInterface* player = PlayerInterface::Find(engine());
  return player && (player->attacked || player->fellDown);
}

void DynamicNode::UseObject() {
  if (DynamicObject* d = Door(); d && !PlayerHandsTaken()) d->UseObject(isSide);
}

void DynamicNode::VelmoraUseObject() {
  if (DynamicObject* d = Door(); d && !PlayerHandsTaken()) d->VelmoraUseObject(isSide);
}

// False also when there is no door.
bool DynamicNode::IsDoorLocked() const {
  const DynamicObject* d = Door();
  return d && d->isLocked;
}

bool DynamicNode::IsDoorOpened() const {
  const DynamicObject* d = Door();
  return d && d->isOpened;
}
