#pragma once
// Messages the stalker's components and the building model answer. The player, the tutorial and
// world objects reach her through these names, on the object StalkerLink publishes.
#include "platform/core/MessageDef.h"
#include "platform/core/Vector3.h"

namespace stalker_msg {
// --- her controller ---
LB_MESSAGE(SetStalkerActive, bool);  // the tutorial's dismissal switches her on
LB_MESSAGE(PlayFinalMurderAnimation, void);
LB_MESSAGE(PlayNeckBreakAnimation, void);
// Hearing: a door worked near her (not forced), a key door unlocked while she lurks or hides and
// the power coming back (forced). She turns to where the player is now.
LB_MESSAGE(AlertToPlayerPosition, bool);
// A door was worked at this world position; she is alerted when it lies within 30 m of her.
LB_MESSAGE(DoorUsedNear, lb::Vector3);
LB_MESSAGE(StopAgent, bool);  // true holds her where she stands (the neck break), false releases her
}  // namespace stalker_msg
