#pragma once
// Messages the stalker's components and the building model answer. The player, the tutorial and
// world objects reach her through these names, on the object StalkerLink publishes.
#include "platform/core/MessageDef.h"

namespace stalker_msg {
// --- her controller ---
LB_MESSAGE(SetStalkerActive, bool);  // the tutorial's dismissal switches her on
LB_MESSAGE(PlayFinalMurderAnimation, void);
LB_MESSAGE(PlayNeckBreakAnimation, void);
// Heads for the player's position. force true: at once, whatever her state (unlocking while she
// hides or lurks, the power coming back); false: a noise (a door used within 30 m of her) that
// states which ignore such alerts may ignore.
LB_MESSAGE(AlertToPlayerPosition, bool);
// The power came back: while she scares the player she attacks, otherwise a forced alert.
LB_MESSAGE(PowerRestored, void);
// A door was opened or closed (its clip's event): feeds her mood.
LB_MESSAGE(TriggerDoorOpenCloseEvent, void);
// A door she forced open reached the player's face: she knocks him down when he is near it.
LB_MESSAGE(SlamOnPlayerFace, void);
}  // namespace stalker_msg
