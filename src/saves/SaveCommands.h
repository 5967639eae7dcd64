#pragma once
// The save system's console commands and its "saves" member of the dump, registered by the
// coordinator (play scenes) and the saved-game list (the main menu):
//   save          a full save now (play scenes only)
//   load NAME     loads that save through the loading scene
//   saves         lists the saves folder: name, scene, date, size, whether each reads
namespace lb {
class Engine;
}

namespace saves {

void RegisterSaveCommands(lb::Engine& engine);

}  // namespace saves
