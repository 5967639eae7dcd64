#pragma once
// Console commands for the world objects (registered by the player rig with the player's own):
//   use                              runs the interaction on what the player looks at (a Use release)
//   door NAME open|close|lock|unlock works the door (or locker) whose object is named NAME
//   power on|off                     the power lever's up or down event
//   lookat X Y Z                     turns the player's view towards a world point (metres)
namespace lb {
class Engine;
}

void RegisterWorldConsoleCommands(lb::Engine& engine);
