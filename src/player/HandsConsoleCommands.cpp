/*
 * Lets the console drive the player's hands through the same components that hold and examine
 * objects. Each handler looks its component up in the scene on every call, checks that the action
 * is possible, and then calls it. A handler returns an empty string once it has acted and a
 * sentence saying why when it refuses.
 */
#include "player/HandsConsoleCommands.h"

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "player/DragRigidbody.h"
#include "player/ExamineManager.h"

namespace {

using Words = lb::Console::Words;

std::string Grab(lb::Engine& engine, const Words& args) {
  if (!args.empty()) return "grab takes no arguments";
  auto* drag = engine.FindObjectOfType<DragRigidbody>();
  if (!drag) return "grab: there are no hands in this scene";
  // CheckHold comes first: it guards the use of objectHeld in the message and keeps GrabTarget
  // from running with full hands.
  if (drag->CheckHold()) return "grab: the hands already carry " + drag->objectHeld->name();
  if (!drag->GrabTarget()) return "grab: the player looks at nothing he can carry";
  return "";
}

std::string Throw(lb::Engine& engine, const Words& args) {
  if (!args.empty()) return "throw takes no arguments";
  auto* drag = engine.FindObjectOfType<DragRigidbody>();
  if (!drag || !drag->CheckHold()) return "throw: the hands carry nothing";
  drag->ThrowObject();
  return "";
}

std::string Examine(lb::Engine& engine, const Words& args) {
  auto* look = engine.FindObjectOfType<ExamineManager>();
  if (!look) return "examine: there are no hands in this scene";
  // Tested before the general argument check, which would otherwise reject "read" along with every
  // other word.
  if (args.size() == 1 && args[0] == "read") {
    // Holding something is not enough, since only a paper has a reading panel to toggle.
    if (!look->isObjectHeld || !look->isPaper) return "examine read: no paper is held up";
    look->ToggleReading();
    return "";
  }
  if (!args.empty()) return "examine takes no arguments, or read";
  if (!look->ToggleExamine()) return "examine: the player looks at nothing to examine";
  return "";
}

}  // namespace

// The handlers capture the engine by reference, so it must outlive the registered commands.
void RegisterHandsConsoleCommands(lb::Engine& engine) {
  lb::Console& console = engine.Get<lb::Console>();
  console.Register("grab", "grab: takes into the hands the loose object the view rests on",
                   [&engine](const Words& args) { return Grab(engine, args); });
  console.Register("throw", "throw: throws the carried object along the view",
                   [&engine](const Words& args) { return Throw(engine, args); });
  console.Register("examine", "examine [read]: picks up for a close look (or puts back); read opens or closes a paper",
                   [&engine](const Words& args) { return Examine(engine, args); });
}
