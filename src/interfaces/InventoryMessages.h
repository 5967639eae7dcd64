#pragma once
// Messages of the inventory side: notification lines, the held-item switcher and held items.
#include <string>

#include "platform/core/MessageDef.h"

namespace inventory_msg {
// --- a notification line (ItemPickupNotification) ---
LB_MESSAGE(SetNotification, std::string);
LB_MESSAGE(SetPickupNotification, std::string);  // item name
// --- the held-item switcher ---
LB_MESSAGE(Ladder, bool);  // the player climbs (true) or leaves a ladder
LB_MESSAGE(DisableItems, void);
}  // namespace inventory_msg

// What the switcher and the inventory actions send a held item (flashlight, lantern, candle,
// weapon). Every held item handles the first five; a missing handler is an error.
namespace held_msg {
LB_MESSAGE(Select, void);                // come out: show the model, play the draw motion
LB_MESSAGE(Deselect, void);              // go away: hide motion, then hide the model
LB_MESSAGE(Disable, void);               // go away at once (dropped, death, completion)
LB_MESSAGE(WallHit, bool);               // true: lowered (wall, ladder, grab); false: raised again
LB_MESSAGE(LoaderSetItemEnabled, void);  // be out at once, without motion (save load)
LB_MESSAGE(Reload, void);                // refill from a carried supply (lights with CanReload)
}  // namespace held_msg
