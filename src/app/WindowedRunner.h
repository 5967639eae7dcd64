#pragma once
#include <functional>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"

namespace app {

// Seams into the windowed loop, for tests that drive it with SDL events.
struct WindowedHooks {
  // Called at the top of every frame (0-based), before the frame's SDL events are read: events
  // pushed here (SDL_PushEvent) are handled in this frame as if a device sent them.
  std::function<void(long long frame, lb::Engine& engine)> beforeEvents;
};

// Plays the game in a window; without a display says so and returns non-zero. Ends when the
// window is closed, the game asks to quit or --frames runs out; then saves changed preferences
// and writes the --dump file.
int RunWindowed(const Options& options, const WindowedHooks& hooks = {});

}  // namespace app
