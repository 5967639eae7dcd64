#pragma once
// The loading scene: the level's name, description and picture, a spinner and tips while the
// level loads (SceneLoader), all in the stored language.
#include <string>

namespace lb {
class Engine;
}

namespace content {

void BuildLoadingScreen(lb::Engine& engine);
// The level's name in the language in force ("Schule" for the school in German); a scene the
// game has no name for is shown by its scene name.
std::string LevelTitle(const std::string& scene);

}  // namespace content
