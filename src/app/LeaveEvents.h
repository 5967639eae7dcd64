#pragma once
// The window's events that mean the player is leaving the game: the app going to the background
// (SDL_APP_WILLENTERBACKGROUND, a phone's home button; the process may be killed there without a
// word) and the window losing focus. Each saves the game (saves/LeaveAutosave.h says when it may).
// The windowed loop hands every event here; the console command `appevent` makes the same events
// in any run, headless too, so tests and scripts drive this path without a window.
#include <optional>

#include "saves/LeaveAutosave.h"

union SDL_Event;

namespace lb {
class Engine;
}

namespace app {

// The leave reason of an event; nothing for every other event (SDL_QUIT included: the window's
// close is saved after the frame that asked for it, see WindowedRunner).
std::optional<saves::LeaveReason> LeaveReasonOf(const SDL_Event& event);
// Saves when `event` is one of the two; true when a save was started.
bool HandleLeaveEvent(const SDL_Event& event, lb::Engine& engine);
// `appevent background|focuslost`: the same event, made up and handled as the window's would be.
void RegisterAppEventCommand(lb::Engine& engine);

}  // namespace app
