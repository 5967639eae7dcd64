#pragma once
// The stalker's developer commands, registered on the engine's console when her rig is built.
// They act on the stalker published through VelmoraLink at the moment they run; with no stalker
// in the scene they fail with one error and change nothing. `notarget` and `ai_debug` are console
// variables (stalker/VelmoraCvars.h), not commands.
//   stalker                      prints her state, destination and last transitions
//   stalker on|off               switches her on or off (as the tutorial's dismissal does)
//   stalker setpos X Y Z [YAW]   places her feet there on the navmesh, facing YAW degrees
//   stalker state NAME           sends her into a behaviour state by its name
namespace lb {
class Engine;
}

void RegisterStalkerCommands(lb::Engine& engine);
