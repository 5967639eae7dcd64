#pragma once
// The zombies on the console and in the dump: "zombies" lists each one (state, position, health,
// isDead, attracted, path index, claws, and once it has fallen its rag doll: asleep, the hips, the
// farthest limb from them and the lowest limb); `zombie setpos X Y Z`, `zombie state NAME` and
// `zombie kill` act on the first one alive (or on `zombie N ...`, by index).
namespace lb {
class Engine;
}

void RegisterZombieConsole(lb::Engine& engine);
