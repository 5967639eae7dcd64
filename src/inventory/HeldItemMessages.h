#pragma once
// Animation events of the held items' clips. A clip event is sent to the clip player's object,
// the held item's model; HeldItemEventRelay passes it up to the held item's own components.
#include "platform/core/MessageDef.h"

namespace held_event {
LB_MESSAGE(Event_FlashlightOn, void);  // the flashlight's draw clip: the thumb reaches the switch
LB_MESSAGE(BlowOut_Event, void);       // the candle's blow-out clip: the breath reaches the flame
}  // namespace held_event
