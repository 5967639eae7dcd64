/*
 * Loads a --script file and refuses it at the first fault found. LoadScriptFile reads the text,
 * has InputScript parse it, then passes text and events to CheckScript. CheckScript scans the raw
 * bytes while noting where lines start, then splits each event's line into words again, because a
 * parsed number no longer shows how it was spelled. CheckEvent judges words and parsed values
 * together; an empty string means no fault all the way up.
 */
#include "app/ScriptFile.h"

#include <cmath>
#include <cstdio>

#include "app/CommandLine.h"
#include "bindings/BindingNames.h"
#include "platform/input/Input.h"
#include "platform/storage/FileSystem.h"

namespace app {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [-]digits[.digits] or [-].digits, then an optional exponent: what a person or a bot writes.
bool IsPlainDecimal(std::string_view token) {
  // Walks the token once and accepts only if the walk ends at its last character. "-.5e3" passes;
  // "+5" stops at the plus with no digits, and "0x10" stops at the x.
  std::size_t i = 0;
  if (i < token.size() && token[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  }
  // Digits on either side of the point count together, so "5." and ".5" pass while "-" and "."
  // fail.
  if (digits == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < token.size() && IsDigit(token[i])) ++i;
    // An exponent needs a digit of its own: "1e" and "1e+" are refused.
    if (i == exponentStart) return false;
  }
  return i == token.size();
}

// The words of a script line as InputScript reads them: up to '#', split at white space.
std::vector<std::string_view> Words(std::string_view line) {
  // Without a '#', find gives npos and substr keeps the whole line.
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && space(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !space(line[i])) ++i;
    // Trailing white space leaves start at the line's end; this test keeps an empty word out.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Line `number` (from 1) of `text`, found through the start offsets of its lines.
std::string_view LineOf(std::string_view text, const std::vector<std::size_t>& starts, int number) {
  const std::size_t index = static_cast<std::size_t>(number - 1);
  if (number < 1 || index >= starts.size()) return {};
  const std::size_t begin = starts[index];
  const std::size_t end = index + 1 < starts.size() ? starts[index + 1] - 1 : text.size();
  return text.substr(begin, end - begin);
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Shown(double v) {
  char text[32];
  // %g drops trailing zeros, so the limit 16384.0f reads "16384" in a message.
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Empty when the event's numbers and names are fine, else what is wrong.
std::string CheckEvent(const lb::InputEvent& e, const std::vector<std::string_view>& words) {
  if (words.empty() || !IsPlainDecimal(words[0]))
    return "the time " + Quoted(words.empty() ? "" : words[0]) + " is not a plain decimal number of seconds";
  // The spelling check does not bound the size: "1e9" is a plain decimal too.
  if (e.time > MaxRunSeconds) return "the time " + Shown(e.time) + " is beyond " + Shown(MaxRunSeconds) + " s";
  switch (e.kind) {
    case lb::InputEvent::Kind::Axis: {
      if (!Contains(ScriptAxisNames(), e.name)) return "unknown axis " + Quoted(e.name);
      // The value is taken from the end because an axis name can contain a space, which shifts the
      // word positions.
      if (!IsPlainDecimal(words.back())) return "the value " + Quoted(words.back()) + " is not a plain decimal";
      // rfind from position 0 can match only at the start, which makes this a prefix test.
      const bool look = e.name.rfind("Mouse ", 0) == 0;
      const float limit = look ? MaxLookAxis : 1.0f;
      // Written as !(a <= b) so that a NaN, which fails every comparison, is refused as well.
      if (!(std::fabs(e.value) <= limit))
        return "axis " + Quoted(e.name) + " takes values from -" + Shown(limit) + " to " + Shown(limit) + ", not " +
               std::string(words.back());
      return {};
    }
    case lb::InputEvent::Kind::Button:
    case lb::InputEvent::Kind::Tap:
      return Contains(ScriptButtonNames(), e.name) ? std::string() : "unknown button " + Quoted(e.name);
    case lb::InputEvent::Kind::Key:
      return lb::Input::IsKnownKeyName(e.name) ? std::string() : "unknown key name " + Quoted(e.name);
    case lb::InputEvent::Kind::Pointer:
      // Word 0 is the time and word 1 the event's kind, so X and Y are words 2 and 3. The size
      // test comes first and guards both reads.
      if (words.size() < 4 || !IsPlainDecimal(words[2]) || !IsPlainDecimal(words[3]))
        return "the pointer position is not two plain decimal numbers";
      if (!(std::fabs(e.x) <= MaxPointerPixels && std::fabs(e.y) <= MaxPointerPixels))
        return "the pointer position is more than " + Shown(MaxPointerPixels) + " pixels off the origin";
      return {};
    case lb::InputEvent::Kind::Touch:
      // In "1.5 touch 0 down 100 200" the finger is word 2 and the position words 4 and 5. Word 3
      // is the phase, so it gets no number check.
      if (words.size() != 6 || !IsPlainDecimal(words[2]) || !IsPlainDecimal(words[4]) || !IsPlainDecimal(words[5]))
        return "the finger and its position are not plain decimal numbers";
      if (!(std::fabs(e.x) <= MaxPointerPixels && std::fabs(e.y) <= MaxPointerPixels))
        return "the finger position is more than " + Shown(MaxPointerPixels) + " pixels off the origin";
      return {};
    case lb::InputEvent::Kind::Console:
      return {};  // the console checks its own commands when the runner hands them over
  }
  return {};
}

}  // namespace

const std::vector<std::string_view>& ScriptAxisNames() {
  static const std::vector<std::string_view> names = {input_axis::Horizontal, input_axis::Vertical, lb::Input::MouseX,
                                                      lb::Input::MouseY, lb::Input::ScrollAxis};
  return names;
}

const std::vector<std::string_view>& ScriptButtonNames() {
  // The touch controls' buttons (also raised by their keyboard keys) and the buttons read by name.
  static const std::vector<std::string_view> names = {
      input_button::Pause,  input_button::QuickLeft, input_button::QuickRight, input_button::Sprint,
      input_button::Crouch, input_button::Use,       input_button::Pickup,     input_button::Aim};
  return names;
}

std::string CheckScript(std::string_view text, const std::vector<lb::InputEvent>& events) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass for a control
    // character below 0x20; the cast prevents that.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      // After a final newline this equals text.size(), which LineOf turns into an empty last line.
      starts.push_back(i + 1);
    } else if ((byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return "line " + std::to_string(starts.size()) + ": a control character (byte " + code + ") in the script";
    }
  }
  for (const lb::InputEvent& e : events) {
    const std::string why = CheckEvent(e, Words(LineOf(text, starts, e.line)));
    if (!why.empty()) return "line " + std::to_string(e.line) + ": " + why;
  }
  return {};
}

bool LoadScriptFile(const std::string& path, std::vector<lb::InputEvent>& events, std::string& error) {
  // Cleared before anything can fail, so each early return leaves the caller with no events.
  events.clear();
  std::string text;
  if (!lb::FileSystem::ReadAllText(path, text, error, MaxScriptBytes)) {
    error = "cannot read the script: " + error;
    return false;
  }
  lb::InputScriptResult script = lb::InputScript::Parse(text);
  // CheckScript runs only on a script that parsed; otherwise the parser's own error is reported.
  std::string why = script.ok() ? CheckScript(text, script.events) : script.error;
  if (!why.empty()) {
    error = path + ": " + why;
    return false;
  }
  // Handed over only after every check has passed, so a caller never sees part of a refused
  // script.
  events = std::move(script.events);
  return true;
}

}  // namespace app
