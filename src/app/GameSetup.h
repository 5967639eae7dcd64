#pragma once
// Puts together an engine for a run of the game: folders, seed, systems, scenes.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"

namespace app {

// Installs the headless systems and registers the game's scenes. Returns null and fills `error`
// when the run cannot start.
std::unique_ptr<lb::Engine> CreateGameEngine(const Options& options, std::string& error);
// The scene a run starts in: --scene, else the default for the mode.
std::string StartScene(const Options& options);
// Reads the --script file (none: no events) through LoadScriptFile. A bad line, a number out of
// range or an unknown axis, button or key name is an error naming the file and the line, so a typo
// fails the run instead of silently doing nothing.
bool LoadScriptEvents(const Options& options, std::vector<lb::InputEvent>& events, std::string& error);
// A script clicks widgets as a mouse would, in windowed and headless runs alike: "pointer X Y"
// moves the pointer (pixels from the bottom-left) and "key Mouse0 down|up" presses and releases it
// there; "touch F down|move|up X Y" puts finger F on the touch screen (the touch controls and, for
// the first finger down, the widgets). Call after the event has been applied to lb::Input; other
// events are ignored.
void ApplyScriptedPointer(const lb::InputEvent& event, lb::Engine& engine);
// Ends a run: puts what it changed on disk before it returns (the preferences when they changed,
// and the config writes still queued on the background writer: a later run, or a file edited
// right after, must not race a write of this one), then writes the --dump file, the engine's state
// as the run ended, pretty printed. Returns the run's exit code: 0, or 3 (said on stderr) when the
// dump cannot be written.
int FinishRun(const Options& options, const lb::Engine& engine);

}  // namespace app
