#pragma once
// Messages the stalker's components and the building model answer. The player, the tutorial and
// world objects reach her through these names, on the object StalkerLink publishes.
#include "platform/core/MessageDef.h"

namespace stalker_msg {
// --- her controller ---
LB_MESSAGE(SetStalkerActive, bool);  // the tutorial's dismissal switches her on
LB_MESSAGE(PlayFinalMurderAnimation, void);
LB_MESSAGE(PlayNeckBreakAnimation, void);
}  // namespace stalker_msg
