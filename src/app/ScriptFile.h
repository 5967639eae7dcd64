#pragma once
// The --script file as the runners read it: the text format of lb::InputScript, plus the checks a
// file from anywhere needs before its events reach the game. A script is refused, with the file
// and line named, when it
//   - is not a regular file (a folder, a device, a pipe) or holds more than MaxScriptBytes,
//   - holds a control character (a NUL byte among them) other than tab and line ends,
//   - writes a number in another form than a plain decimal ("0x10", "inf", " 5"),
//   - has a time beyond MaxRunSeconds, an axis value out of its range or a pointer or finger off any screen,
//   - names an axis, button or key the game does not have (keys: any name of lb::KeyCode).
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputScript.h"

namespace app {

constexpr std::size_t MaxScriptBytes = 64u << 20;  // about 1.5 million lines
// Sticks and keys give -1..1. The look axes carry a per-frame delta: 10 is a 3,000-pixel flick of
// the mouse in one frame at the windowed game's scale, far beyond a hand.
constexpr float MaxLookAxis = 10.0f;
constexpr float MaxPointerPixels = 16384.0f;  // either way from the origin; the largest window

// The axes and buttons a script may name: those the game reads and its touch controls raise.
const std::vector<std::string_view>& ScriptAxisNames();
const std::vector<std::string_view>& ScriptButtonNames();

// Checks parsed `events` against the `text` they came from. Empty when fine, else "line N: ...".
std::string CheckScript(std::string_view text, const std::vector<lb::InputEvent>& events);

// Reads, parses and checks the file. False with `error` naming the file (and the line) otherwise;
// `events` is then empty.
bool LoadScriptFile(const std::string& path, std::vector<lb::InputEvent>& events, std::string& error);

}  // namespace app
