#pragma once
// Messages of the inventory side: notification lines and the held-item switcher.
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
