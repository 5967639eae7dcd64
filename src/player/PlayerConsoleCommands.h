#pragma once
// The player's console commands and switches:
//   setpos X Y Z [YAW [PITCH]]  moves the player's capsule centre (the position --dump reports as
//                               player.position, metres) and optionally turns the view (degrees;
//                               yaw 0 faces +z, pitch positive looks up, clamped to the look's
//                               limits). The fall under way is forgotten, so no fall damage.
//   god                         toggles (god 0|1 sets) the cvar: the player takes no damage from
//                               hits or falls. A capture sequence still ends the run.
// Registered by the player rig's setup, once per engine (again on each rig: it replaces itself).
#include "platform/core/CVar.h"
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
}  // namespace lb

class PlayerController;

namespace player_cvars {
LB_CVAR(god, bool, false, "toggle: the player takes no damage");
}  // namespace player_cvars

void RegisterPlayerConsoleCommands(lb::Engine& engine);

// Puts the player's capsule centre at `position` without the controller's fall or the capsule
// fighting it; turns the view when yaw / pitch are given (through the player's look).
void TeleportPlayer(PlayerController& player, const lb::Vector3& position, const float* yawDegrees,
                    const float* pitchDegrees);
