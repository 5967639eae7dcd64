#pragma once
// The main menu: title, "Continue" (the newest save), "New game", "Options", "Language", "Quit",
// the saved-game list, the options screen and the language list, all built in the stored language
// and worked by pointer, keyboard or gamepad. The loading scene is content/LoadingScreen.h.
namespace lb {
class Engine;
}

namespace content {

void BuildMainMenu(lb::Engine& engine);

}  // namespace content
