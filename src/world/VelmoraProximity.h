#pragma once
// What a world object needs to know of the stalker before it acts, and the calls it makes on her:
// her distance to the player, her rage and hiding, and the declared messages she answers. With no
// stalker in the scene (or no player) she is infinitely far and every call is skipped.
#include "platform/core/MessageDef.h"
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
}

namespace stalker_proximity {
// Metres between her and the player (horizontal and vertical), +infinity when either is absent.
float PlayerDistance(const lb::Engine& engine);
bool IsMoodEnraged();
bool IsHidingFromPlayer();
// Sends `message` to her object; nothing when she is absent.
void Tell(const lb::MessageDef<void>& message);
void Tell(const lb::MessageDef<bool>& message, bool argument);
// A loud knock at `point` (world, metres): a thrown or dropped object landing hard. She hears it
// as she hears a running player and goes to look at the point, not at the player.
void HearNoiseAt(const lb::Vector3& point);
}  // namespace stalker_proximity
