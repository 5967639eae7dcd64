#pragma once
// The dump's "world" member: the power, and every door, locker, switch and lamp of the scene with
// its name, state and yaw or position. Lockers are named by their cabinet's path ("A1/Locker0"),
// lamps by their room's and their position. The physics-driven doors, drawers, levers and valves
// follow with their angle, slide and progress; then the scare volumes and what they set off, the
// lights levers switch, and the sections registered from above this level (the heal pickups).
#include <functional>
#include <string>

#include "platform/storage/Json.h"

namespace lb {
class Engine;
}

namespace world_state {
lb::Json Report(const lb::Engine& engine, bool powerOn);
// Adds (or replaces) the member `name` of the report, made by `section` for the engine reported.
// For things of a higher level (the heal pickups live with the player's health).
void AddSection(const std::string& name, std::function<lb::Json(const lb::Engine&)> section);
// "Normal", "Locked" or "Jammed".
const char* UseTypeName(int useType);
}  // namespace world_state
