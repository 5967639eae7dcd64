#pragma once
// What the game's fixtures need to build a level quietly, as a player's game finds it: the
// settings file a first start writes, and the sound clips the level asks for by name.
#include <memory>
#include <string>

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

namespace testing_support {

// Leaves in `dataFolder` (empty: the data folder in force, AppFolders::dataPath()) the settings
// file a player's first start writes: the main menu is built in an engine of its own for a frame,
// and its two first-start warnings (no settings file yet, no "Input" section) are expected and
// kept out of the output. A level started after it finds the file and logs no error. Config
// writes are finished and the config store is reset on return, so the level reads the file. A
// folder that has the file already is left alone.
void FirstStart(const std::string& dataFolder = "");

// Registers in the engine's audio library a silent clip of the right length for every sound the
// game synthesizes from assets/sounds/recipes.json (without synthesizing them): the level's
// sources, triggers and the sound manager find their clips by name.
void RegisterGameClips(lb::Engine& engine);

// A player rig built without the game manager has no settings store for its bindings (in the
// level it is the manager's): gives them one on the rig, as the menu's bindings have theirs.
// Call before the first frame (the bindings read it when they start).
void GiveBindingsASettingsStore(lb::GameObject& playerRig);

// An engine for a fixture of the game (MakeEngine's), after FirstStart in the data folder in
// force and with the game's clips registered.
std::unique_ptr<lb::Engine> MakeGameEngine(unsigned seed = 1234);

}  // namespace testing_support
