/*
 * Turns SDL events that mean leaving the game into autosaves. LeaveReasonOf classifies an event,
 * HandleLeaveEvent saves when it finds a reason, and the `appevent` command builds such an event
 * and sends it through HandleLeaveEvent too.
 */
#include "app/LeaveEvents.h"

#include <SDL.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"

namespace app {

std::optional<saves::LeaveReason> LeaveReasonOf(const SDL_Event& event) {
  if (event.type == SDL_APP_WILLENTERBACKGROUND) return saves::LeaveReason::Background;
  // SDL_Event is a union, so event.window may be read only once the type says window event.
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
    return saves::LeaveReason::FocusLost;
  return std::nullopt;
}

bool HandleLeaveEvent(const SDL_Event& event, lb::Engine& engine) {
  const std::optional<saves::LeaveReason> why = LeaveReasonOf(event);
  // An empty `why` stops the && here, so *why is read only when set.
  return why && saves::AutosaveOnLeave(engine, *why);
}

void RegisterAppEventCommand(lb::Engine& engine) {
  lb::Engine* e = &engine;
  engine.Get<lb::Console>().Register(
      "appevent", "appevent background|focuslost: the window's event as if the app had been left",
      [e](const lb::Console::Words& args) -> std::string {
        // Zeroed first, as only the type and, for focuslost, the window event code are filled in
        // below.
        SDL_Event event{};
        if (args.size() == 1 && args[0] == "background") {
          event.type = SDL_APP_WILLENTERBACKGROUND;
        } else if (args.size() == 1 && args[0] == "focuslost") {
          event.type = SDL_WINDOWEVENT;
          event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        } else {
          return "usage: appevent background|focuslost";
        }
        e->Get<lb::Console>().Print(HandleLeaveEvent(event, *e) ? "saved on leaving"
                                                                : "not saved (no live player, or saved just before)");
        return "";
      });
}

}  // namespace app
