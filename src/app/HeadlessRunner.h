#pragma once
// Runs the game with no window and no audio device: fixed frame length, scripted input, a JSON
// dump of the game state at the end.
#include <string>

#include "app/CommandLine.h"

namespace app {

// How a run ends once every file is written (saves, config, preferences, trace, dump): torn down,
// for callers that go on (tests run games in-process), or left standing for the process's exit to
// reclaim, for main(), which exits at once after.
enum class RunEnd { TearDown, LeftToProcessExit };

// Returns the process exit status; errors are printed to stderr.
int RunHeadless(const Options& options, RunEnd end = RunEnd::TearDown);

// With LASTBELL_START_PHASES set, prints "phase <name> <ns>" to stderr: the monotonic clock's
// nanoseconds as the run reaches `name` (main, engine, scene, frames, files), for the start-up
// benchmark's split. Nothing otherwise.
void MarkPhase(const char* name);

}  // namespace app
