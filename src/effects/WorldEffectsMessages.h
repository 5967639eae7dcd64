#pragma once
// Messages the CCTV, the trigger volumes and the one-shot effects answer.
#include <string>

#include "platform/core/MessageDef.h"

namespace world_effects_msg {
// A water volume (WaterTrigger) switches itself off: the player leaves the water, the volume (or
// its parent) is deactivated. Sent by AnimationPlayEvent once its clip has played, or by a scene.
LB_MESSAGE(DestroyEvent, void);
// Answered by the CCTV camera system's object: power back (every camera has signal, every monitor
// powered) and power cut (camera 0 and the first monitor keep running).
LB_MESSAGE(ActivateCameraSystemAndMonitors, void);
LB_MESSAGE(DectivateCameraSystemAndMonitors, void);
// A monitor's own power (CTVMonitor).
LB_MESSAGE(GetPower, void);
LB_MESSAGE(LoosePower, void);
// AnimationPlayEvent: plays its clip once (bound to scene events such as a TriggerEvent).
LB_MESSAGE(PlayAnimation, void);
// Relays of animation events: the event's name picks the records (AnimationSoundEvents) or the
// entries (AnimationEvent) that act.
LB_MESSAGE(EventPlaySound, std::string);
LB_MESSAGE(SendEvent, std::string);
}  // namespace world_effects_msg
