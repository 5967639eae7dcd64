/*
 * Shares one reference to the stalker; the latest Publish wins.
 */
#include "stalker/StalkerLink.h"

lb::Ref<lb::GameObject> StalkerLink::stalker_;

void StalkerLink::Publish(lb::GameObject& stalker) { stalker_ = &stalker; }

lb::GameObject* StalkerLink::Object() { return stalker_.get(); }
