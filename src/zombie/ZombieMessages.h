#pragma once
// The clip events of the zombie's body: its claw clip's hit calls AttackPlayer on the zombie.
#include "platform/core/MessageDef.h"

namespace zombie_event {
LB_MESSAGE(AttackPlayer, void);
}  // namespace zombie_event
