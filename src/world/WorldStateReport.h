#pragma once
// The dump's "world" member: the power, and every door, locker, switch and lamp of the scene with
// its name, state and yaw or position. Lockers are named by their cabinet's path ("A1/Locker0"),
// lamps by their room's and their position.
#include "platform/storage/Json.h"

namespace lb {
class Engine;
}

namespace world_state {
lb::Json Report(const lb::Engine& engine, bool powerOn);
// "Normal", "Locked" or "Jammed".
const char* UseTypeName(int useType);
}  // namespace world_state
