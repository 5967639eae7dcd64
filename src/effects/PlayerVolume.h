#pragma once
// How trigger volumes recognise the player and play their one-off sounds. The player's root is
// tagged "Player" (its character capsule); its body sensor, a child trigger capsule, is named
// "_FPSPlayer". Each volume checks one or the other, as its behaviour says.
#include <string_view>

#include "platform/core/Vector3.h"

namespace lb {
class Collider;
class Engine;
}  // namespace lb

namespace player_volume {

bool IsPlayerTagged(const lb::Collider& other);
bool IsPlayerBody(const lb::Collider& other);
// A one-off sound of the clip named `clip` (AudioLibrary) at `position`, volume 0..1. An empty
// name plays nothing; an unknown name logs an error naming `owner` and plays nothing. Returns
// whether a sound started.
bool PlayAt(lb::Engine& engine, std::string_view clip, const lb::Vector3& position, float volume,
            std::string_view owner);

}  // namespace player_volume
