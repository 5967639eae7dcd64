#pragma once
// Console commands for what the player does with his hands (registered by the player rig):
//   grab      takes into the hands the loose object the view rests on (as a Pickup press)
//   throw     throws the carried object along the view (as a Throw press)
//   examine   picks up for a close look the examinable object or paper the view rests on, or puts
//             back the one being looked at
//   examine read  opens or closes the reading panel of the paper held up (as a Read press)
namespace lb {
class Engine;
}

void RegisterHandsConsoleCommands(lb::Engine& engine);
