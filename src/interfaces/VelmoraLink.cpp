/*
 * Keeps the last published object in one static reference; Face looks up the controller on it anew
 * at each call.
 */
#include "interfaces/VelmoraLink.h"

#include "interfaces/VelmoraInterface.h"

lb::Ref<lb::GameObject> VelmoraLink::stalker_;

void VelmoraLink::Publish(lb::GameObject& stalker) { stalker_ = &stalker; }

lb::GameObject* VelmoraLink::Object() { return stalker_.get(); }

VelmoraInterface* VelmoraLink::Face() {
  lb::GameObject* stalker = Object();
  return stalker ? stalker->GetComponent<VelmoraInterface>() : nullptr;
}
