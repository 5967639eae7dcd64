#pragma once
// The developer console: named commands and the process's console variables, run from one line
// of text ("setpos 3 0 5", "notarget 1", "timescale 0.5").
//
// An engine service (engine.Get<lb::Console>()), one per engine: commands belong to the game
// running in that engine and often capture it. Console variables are process-wide static objects
// (CVar.h) that every console sees.
//
// Executing a line: it is split into words (double quotes group words, \" and \\ escape inside
// them); the first word names a command or a cvar. For a cvar, no argument shows its value (a
// bool toggles), one argument sets it. An unknown name, a bad argument, or a command's failure is
// logged as one error and changes nothing. Output lines go to the log at info level and to the
// recent-output list the windowed console draws.
//
// Registering from any level:
//   engine.Get<lb::Console>().Register("god", "toggle: the player takes no damage", handler);
// A name registered again replaces the earlier command (a scene reload registers its commands
// anew). A handler returns an empty string on success, else the error text; it prints with
// Console::Print.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;

class Console : public EngineSystem {
 public:
  using Words = std::vector<std::string>;
  // Gets the argument words (the command's name not included); returns "" or an error text.
  using Handler = std::function<std::string(const Words& args)>;

  explicit Console(Engine& engine);

  void Register(std::string name, std::string help, Handler handler);
  void Unregister(std::string_view name);
  bool HasCommand(std::string_view name) const;

  // Runs one line; returns false (after logging the one error) when it failed. A blank line or
  // a '#' comment does nothing and succeeds.
  bool Execute(std::string_view line);

  // One output line: to the log at info level and to the recent output.
  void Print(std::string_view text);
  // The last output lines (errors included), oldest first; at most kRecentLines.
  const std::deque<std::string>& recentOutput() const { return recent_; }
  // Whether a command or variable of that name has run without error since start-up (the game
  // tells a play-through helped by the console's cheats from a real one).
  bool WasRun(std::string_view name) const;
  static constexpr size_t kRecentLines = 64;

  // Splits a line into words. Returns false with `error` filled on an unterminated quote.
  static bool SplitWords(std::string_view line, Words& words, std::string& error);
  // A whole argument word as a finite float ("1.5", "-3", "2e1"); false for anything else.
  static bool ParseNumber(std::string_view text, float& out);

 private:
  struct Command {
    std::string name;
    std::string help;
    Handler handler;
  };

  const Command* FindCommand(std::string_view name) const;
  std::string ExecuteCVar(class CVarBase& cvar, const Words& args);
  void Fail(std::string_view text);
  void Remember(std::string text);
  void RegisterBuiltIns();
  std::string Help(const Words& args);
  std::string TimeScale(const Words& args);

  Engine& engine_;
  std::vector<Command> commands_;  // sorted by name
  std::deque<std::string> recent_;
  std::vector<std::string> ran_;
};

}  // namespace lb
