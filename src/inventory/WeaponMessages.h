#pragma once
// What a weapon's flesh hit sends up the hit object's parents: the damage in health points. The
// zombie's body parts answer it; the player's health manager answers the same name and type.
//
// A shot is also heard: HeardShot carries where it was fired from (the shooter's body) to every
// shambling body of the scene; each one decides by its own hearing whether it comes to look.
#include "platform/core/MessageDef.h"
#include "platform/core/Vector3.h"

namespace weapon_msg {
LB_MESSAGE(ApplyDamage, float);
LB_MESSAGE(HeardShot, lb::Vector3);  // world position of the shooter
}  // namespace weapon_msg
