#pragma once
// Puts together an engine for a run of the game: folders, seed, systems, scenes.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"

namespace app {

// Installs the headless systems and registers the game's scenes. Returns null and fills `error`
// when the run cannot start.
std::unique_ptr<lb::Engine> CreateGameEngine(const Options& options, std::string& error);
// The scene a run starts in: --scene, else the default for the mode.
std::string StartScene(const Options& options);

}  // namespace app
