#pragma once
// The menu-side scenes: the main menu (title, "New game", "Options", "Language", "Quit", the
// options screen and the language list, all built in the stored language and worked by pointer,
// keyboard or gamepad) and the loading scene, which reads the preference "LevelToLoad" and loads
// that level in the background.
namespace lb {
class Engine;
}

namespace content {

void BuildMainMenu(lb::Engine& engine);
void BuildLoadingScene(lb::Engine& engine);

}  // namespace content
