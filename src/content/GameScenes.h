#pragma once
// Registers every scene of the game with the scene manager, in build order.
#include <string>

#include "platform/core/SceneManager.h"

namespace lb {
class Engine;
}

namespace content {

// Name of the scene a plain run starts in.
std::string DefaultHeadlessScene();
std::string DefaultWindowedScene();
// Scenes in build order: "MainMenu" 0, "Loading" 1, "School" 2, then the built-in "Empty".
void RegisterScenes(lb::Engine& engine);
// A level scene built from a layout file (an asset path or an absolute path): the file is read
// and parsed in `prepare` (the loading thread), the objects made in `build`. A missing or bad file
// logs one error and leaves the scene empty.
lb::SceneDefinition MakeLayoutScene(std::string name, const std::string& layoutAsset);

}  // namespace content
