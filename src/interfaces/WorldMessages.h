#pragma once
// Messages world objects answer: the interaction ray ends every use with UseObject on its target.
#include "platform/core/MessageDef.h"

namespace world_msg {
// otherWay: open in the other direction (a door's far side). Receivers without the flag ignore it.
LB_MESSAGE(UseObject, bool);
LB_MESSAGE(ToggleDoor, void);
// The interaction ray (InteractManager): true while the player's hands are taken, no use starts.
LB_MESSAGE(SetInteractionInUse, bool);
// The stalker's forceful use of a door (fast swing; an opening can slam into the player's face).
LB_MESSAGE(VelmoraUseObject, bool);
// Events of the door clips, raised by name from the clip data.
LB_MESSAGE(DoorOpenEvent, void);
LB_MESSAGE(DoorCloseEvent, void);
LB_MESSAGE(SlamOpenDoorEvent, void);
// A scene-bound unlock of a locked door (the keypad's accepted code opens the exit this way).
LB_MESSAGE(UnlockDoor, void);
// The power lever's up and down events, answered by Electricity on the game manager's object.
LB_MESSAGE(SwitcherUp, void);
LB_MESSAGE(SwitcherDown, void);
// Events of a lamp's looping flicker clip (LightFlicker).
LB_MESSAGE(FlickerDim, void);
LB_MESSAGE(FlickerBright, void);
// A scene-bound trigger of a one-shot reaction (InteractAnimation).
LB_MESSAGE(Interact, void);
// A loose object taken into the hands, and let go of (dropped or thrown): its DragSound answers.
LB_MESSAGE(OnRigidbodyDrag, void);
LB_MESSAGE(OnRigidbodyRelease, void);
}  // namespace world_msg
