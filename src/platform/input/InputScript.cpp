/*
 * Turns the text of an input script into a list of timed events, or into one error message. Parse
 * goes line by line, splits each into words and lets the second word pick the branch that checks
 * the rest and fills an InputEvent. The first bad line ends the parse and empties the list, so a
 * caller gets the whole script or none of it. Times may repeat but not fall, which leaves the
 * events sorted by time.
 */
#include "platform/input/InputScript.h"

#include <cmath>
#include <sstream>

namespace lb {
namespace {

// Accepts a token only if all of it is one finite number: "1.5" passes, "1.5s" fails because stod
// uses 3 of its 4 characters, "inf" fails isfinite. stod throws on words and on out-of-range
// values, hence the catch. On false, `out` may already have been overwritten.
bool ParseNumber(const std::string& token, double& out) {
  if (token.empty()) return false;
  try {
    size_t used = 0;
    out = std::stod(token, &used);
    return used == token.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

std::string Describe(int line, const std::string& what, const std::string& text) {
  return "line " + std::to_string(line) + ": " + what + ": \"" + text + "\"";
}

}  // namespace

InputScriptResult InputScript::Parse(std::string_view text) {
  InputScriptResult result;
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNumber = 0;
  double lastTime = 0.0;
  while (std::getline(in, raw)) {
    ++lineNumber;
    // The cut comes before any word is looked at, so a '#' inside the quotes of a console command
    // ends that command too.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    if (tokens.empty()) continue;

    auto fail = [&](const std::string& what) {
      result.events.clear();
      result.error = Describe(lineNumber, what, raw);
      return result;
    };
    InputEvent e;
    e.line = lineNumber;
    if (!ParseNumber(tokens[0], e.time) || e.time < 0.0) return fail("expected a time in seconds");
    if (e.time < lastTime) return fail("time goes backwards");
    if (tokens.size() < 2) return fail("expected an event after the time");
    const std::string& kind = tokens[1];
    auto need = [&](size_t n) { return tokens.size() == n; };
    // Axis and button names may hold spaces ("Mouse X"): they run up to the last word.
    auto nameBetween = [&](size_t first, size_t end) {
      std::string name;
      for (size_t i = first; i < end; ++i) name += (i > first ? " " : "") + tokens[i];
      return name;
    };
    if (kind == "axis") {
      double v = 0.0;
      // "1.5 axis Mouse X 0.25" has five words: the name is words 2 and 3, the value is the last.
      // With fewer than four there would be no word left for the name.
      if (tokens.size() < 4 || !ParseNumber(tokens.back(), v)) return fail("expected: <time> axis <Name> <value>");
      e.kind = InputEvent::Kind::Axis;
      e.name = nameBetween(2, tokens.size() - 1);
      e.value = static_cast<float>(v);
    } else if (kind == "button") {
      if (tokens.size() < 4 || (tokens.back() != "down" && tokens.back() != "up"))
        return fail("expected: <time> button <Name> down|up");
      e.kind = InputEvent::Kind::Button;
      e.name = nameBetween(2, tokens.size() - 1);
      e.down = tokens.back() == "down";
    } else if (kind == "key") {
      if (!need(4) || (tokens[3] != "down" && tokens[3] != "up")) return fail("expected: <time> key <KeyName> down|up");
      e.kind = InputEvent::Kind::Key;
      e.name = tokens[2];
      e.down = tokens[3] == "down";
    } else if (kind == "tap") {
      if (tokens.size() < 3) return fail("expected: <time> tap <Name>");
      e.kind = InputEvent::Kind::Tap;
      e.name = nameBetween(2, tokens.size());
    } else if (kind == "pointer") {
      double x = 0.0, y = 0.0;
      if (!need(4) || !ParseNumber(tokens[2], x) || !ParseNumber(tokens[3], y))
        return fail("expected: <time> pointer <x> <y>");
      e.kind = InputEvent::Kind::Pointer;
      e.x = static_cast<float>(x);
      e.y = static_cast<float>(y);
    } else if (kind == "touch") {
      double finger = 0.0, x = 0.0, y = 0.0;
      const bool phaseOk = tokens.size() == 6 && (tokens[3] == "down" || tokens[3] == "move" || tokens[3] == "up");
      if (!phaseOk || !ParseNumber(tokens[2], finger) || !ParseNumber(tokens[4], x) || !ParseNumber(tokens[5], y))
        return fail("expected: <time> touch <finger> down|move|up <x> <y>");
      // The number was parsed as a double, so 2.5 is refused here (its floor is 2); past this
      // check the cast to int is exact.
      if (finger < 0.0 || finger > MaxScriptFinger || finger != std::floor(finger))
        return fail("the finger is a whole number from 0 to " + std::to_string(MaxScriptFinger));
      e.kind = InputEvent::Kind::Touch;
      e.finger = static_cast<int>(finger);
      e.phase = tokens[3] == "down" ? TouchPhase::Began : tokens[3] == "move" ? TouchPhase::Moved : TouchPhase::Ended;
      e.x = static_cast<float>(x);
      e.y = static_cast<float>(y);
    } else if (kind == "console") {
      // The rest of the line as written: the console splits it (quotes included).
      const size_t at = line.find("console");
      // 7 is the length of "console". The first match is the event word itself, since the only
      // word before it has parsed as a number.
      const size_t start = line.find_first_not_of(" \t", at + 7);
      if (tokens.size() < 3 || start == std::string::npos) return fail("expected: <time> console <command line>");
      e.kind = InputEvent::Kind::Console;
      // getline keeps the '\r' of a CRLF line. The other branches lose it in the word split; this
      // one has to trim it.
      e.name = line.substr(start, line.find_last_not_of(" \t\r") + 1 - start);
    } else {
      return fail("unknown event \"" + kind + "\" (axis, button, tap, key, pointer, touch or console)");
    }
    lastTime = e.time;
    result.events.push_back(std::move(e));
  }
  return result;
}

}  // namespace lb
