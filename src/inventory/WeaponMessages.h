#pragma once
// What a weapon's flesh hit sends up the hit object's parents: the damage in health points. The
// zombie's body parts answer it; the player's health manager answers the same name and type.
#include "platform/core/MessageDef.h"

namespace weapon_msg {
LB_MESSAGE(ApplyDamage, float);
}  // namespace weapon_msg
