#pragma once
// Scripted input for headless runs: one event per line, '#' starts a comment.
//   <time> axis <Name> <value>        held until changed
//   <time> button <Name> down|up
//   <time> tap <Name>                 down on that frame, up on the next
//   <time> key <KeyName> down|up
//   <time> pointer <x> <y>
//   <time> touch <finger> down|move|up <x> <y>   finger 0..9, position in screen pixels
//   <time> console <command line>  runs a console command (the runner executes it)
// Times are game seconds from the start of the run and must not decrease.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

// What a finger on the touch screen did.
enum class TouchPhase { Began, Moved, Ended };

struct InputEvent {
  enum class Kind { Axis, Button, Tap, Key, Pointer, Touch, Console };
  double time = 0.0;
  Kind kind = Kind::Axis;
  std::string name;          // axis, button or key name; the command line of a console event
  float value = 0.0f;        // axis value
  bool down = false;         // button or key
  float x = 0.0f, y = 0.0f;  // pointer or finger position
  int finger = 0;            // touch: which finger (0..MaxScriptFinger)
  TouchPhase phase = TouchPhase::Began;
  int line = 0;
};

// The highest finger number a script may name.
constexpr int MaxScriptFinger = 9;

struct InputScriptResult {
  std::vector<InputEvent> events;
  std::string error;  // empty on success; otherwise "line N: ..."
  bool ok() const { return error.empty(); }
};

class InputScript {
 public:
  // Files are read by the app's LoadScriptFile, through the guarded file read.
  static InputScriptResult Parse(std::string_view text);
};

}  // namespace lb
