#pragma once
// A light switch as the building model links it (the stalker's errands work the full LightSwitch
// through this link). The world object derives from it.
#include "platform/core/Component.h"

class LightSwitchInterface : public lb::Component {};
