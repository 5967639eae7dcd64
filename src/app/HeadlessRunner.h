#pragma once
// Runs the game with no window and no audio device: fixed frame length, scripted input, a JSON
// dump of the game state at the end.
#include <string>

#include "app/CommandLine.h"

namespace app {

// Returns the process exit status; errors are printed to stderr.
int RunHeadless(const Options& options);

}  // namespace app
