#pragma once
// Animation events of the held items' clips, and the save calls they answer. A clip event is sent to the clip player's
// object, the held item's model; HeldItemEventRelay passes it up to the held item's own components.
#include "platform/core/MessageDef.h"

namespace held_event {
LB_MESSAGE(Event_FlashlightOn, void);  // the flashlight's draw clip: the thumb reaches the switch
LB_MESSAGE(BlowOut_Event, void);       // the candle's blow-out clip: the breath reaches the flame
}  // namespace held_event

// The save system's calls around writing and after reading an object's saved fields; the held
// lights copy state that is not a plain field (the flame's alpha, the wax height) in and out.
namespace held_save {
LB_MESSAGE(OnSave, void);
LB_MESSAGE(OnLoad, void);
}  // namespace held_save
