#pragma once
// Registers every scene of the game with the scene manager, in build order.
#include <string>

namespace lb {
class Engine;
}

namespace content {

// Name of the scene a plain run starts in.
std::string DefaultHeadlessScene();
std::string DefaultWindowedScene();
void RegisterScenes(lb::Engine& engine);

}  // namespace content
