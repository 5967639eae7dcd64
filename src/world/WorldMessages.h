#pragma once
// Messages world objects answer: the interaction ray ends every use with UseObject on its target.
#include "platform/core/MessageDef.h"

namespace world_msg {
LB_MESSAGE(UseObject, bool);  // true when the stalker uses it; handlers may ignore the argument
LB_MESSAGE(ToggleDoor, void);
// The interaction ray (InteractManager): true while the player's hands are taken, no use starts.
LB_MESSAGE(SetInteractionInUse, bool);
}  // namespace world_msg
