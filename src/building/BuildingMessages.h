#pragma once
// Messages the building model answers.
#include "platform/core/MessageDef.h"

namespace building_msg {
LB_MESSAGE(HiddenHere, void);  // AIRoom: the player was found hiding in this room
}  // namespace building_msg
