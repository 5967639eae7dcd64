#pragma once
// The loading scene: the level's name, description and picture, a spinner and tips while the
// level loads (SceneLoader).
namespace lb {
class Engine;
}

namespace content {

void BuildLoadingScreen(lb::Engine& engine);

}  // namespace content
