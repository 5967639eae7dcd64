/*
 * Holds one shared reference to the stalker: a later Publish replaces the earlier object, and Face
 * searches its components on each call.
 */
#include "interfaces/StalkerLink.h"

#include "interfaces/StalkerFace.h"

lb::Ref<lb::GameObject> StalkerLink::stalker_;

void StalkerLink::Publish(lb::GameObject& stalker) { stalker_ = &stalker; }

lb::GameObject* StalkerLink::Object() { return stalker_.get(); }

StalkerFace* StalkerLink::Face() {
  lb::GameObject* stalker = Object();
  return stalker ? stalker->GetComponent<StalkerFace>() : nullptr;
}
