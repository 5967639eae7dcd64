#pragma once
// Messages the stalker's components and the building model answer. The player, the tutorial and
// world objects reach her through these names, on the object VelmoraLink publishes.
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
// A gunshot at a world position: she hears it as she hears a running player, and goes to look.
LB_MESSAGE(HearShot, lb::Vector3);
// A knock at a world point (a thrown object landing hard): heard like a running player, within
// her running-hearing range; she goes to look at the point.
LB_MESSAGE(HearNoiseAt, lb::Vector3);
LB_MESSAGE(StopAgent, bool);  // true holds her where she stands (the neck break), false releases her
// The power came back: while she scares the player she attacks, otherwise a forced alert.
LB_MESSAGE(PowerRestored, void);
// A door was opened or closed (its clip's event): feeds her mood.
LB_MESSAGE(TriggerDoorOpenCloseEvent, void);
// A door she forced open reached the player's face: she knocks him down when he is near it.
LB_MESSAGE(SlamOnPlayerFace, void);
// A wrong keypad code while she is scaring the player: she stops scaring and attacks.
LB_MESSAGE(AttackFromScare, void);
// The player took a key in hand close to her: she turns on him at once.
LB_MESSAGE(GetAngry, void);
// --- the capture sequences' cues to her (the player's camera rig sends them) ---
LB_MESSAGE(PlayKillThreat, void);        // her threat before the neck break
LB_MESSAGE(PlayRandomLaughForce, void);  // a laugh over whatever she says
LB_MESSAGE(SpawnBloodFx, void);          // the blood of the last stab
}  // namespace stalker_msg
