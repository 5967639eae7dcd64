/*
 * Turns a key code into the text a player sees, trying sources in turn until one matches: the
 * named keys, whose texts go through LanguageManager, then the arrows, the gamepad buttons, and
 * last the enumeration's own name made readable. GamepadButtonOf works backwards, building the key
 * code of each pad and button until one equals the key it was given.
 */
#include "localization/KeyNames.h"

#include <cctype>
#include <string_view>

#include "localization/LanguageManager.h"

namespace {

// For named keys, english is the fallback when the language has no text for the id; for arrows it
// is the final text. Two keys may share an id, as Return and KeypadEnter do, and then share one
// translation.
struct Named {
  lb::KeyCode key;
  const char* id;  // language-table key "key.<id>"
  const char* english;
};

// Keys whose name a player reads differently from the enumeration's.
constexpr Named kNamed[] = {
    {lb::KeyCode::Space, "space", "Space"},
    {lb::KeyCode::Return, "enter", "Enter"},
    {lb::KeyCode::KeypadEnter, "enter", "Enter"},
    {lb::KeyCode::Escape, "escape", "Esc"},
    {lb::KeyCode::Tab, "tab", "Tab"},
    {lb::KeyCode::Backspace, "backspace", "Backspace"},
    {lb::KeyCode::Delete, "delete", "Del"},
    {lb::KeyCode::LeftShift, "left_shift", "Left Shift"},
    {lb::KeyCode::RightShift, "right_shift", "Right Shift"},
    {lb::KeyCode::LeftControl, "left_ctrl", "Left Ctrl"},
    {lb::KeyCode::RightControl, "right_ctrl", "Right Ctrl"},
    {lb::KeyCode::LeftAlt, "left_alt", "Left Alt"},
    {lb::KeyCode::RightAlt, "right_alt", "Right Alt"},
    {lb::KeyCode::CapsLock, "caps_lock", "Caps Lock"},
    {lb::KeyCode::Mouse0, "mouse_left", "left mouse button"},
    {lb::KeyCode::Mouse1, "mouse_right", "right mouse button"},
    {lb::KeyCode::Mouse2, "mouse_middle", "middle mouse button"},
};

// The ids are empty because PlayerKeyName returns these glyphs as they stand, without a language
// lookup.
constexpr Named kArrows[] = {
    {lb::KeyCode::LeftArrow, "", "\u2190"},
    {lb::KeyCode::UpArrow, "", "\u2191"},
    {lb::KeyCode::RightArrow, "", "\u2192"},
    {lb::KeyCode::DownArrow, "", "\u2193"},
};

// Gamepad buttons by their usual printed names (shoulders, stick presses and the d-pad).
constexpr const char* kPadNames[] = {"A",
                                     "B",
                                     "X",
                                     "Y",
                                     "LB",
                                     "RB",
                                     "Back",
                                     "Start",
                                     "L3",
                                     "R3",
                                     "D-pad \u2191",
                                     "D-pad \u2193",
                                     "D-pad \u2190",
                                     "D-pad \u2192",
                                     "Guide",
                                     "Misc",
                                     "P1",
                                     "P2",
                                     "P3",
                                     "P4"};

// "PageDown" -> "Page Down", "Keypad5" -> "Keypad 5".
std::string Spaced(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    // The <cctype> tests are undefined for negative values, which a plain char can hold, hence the
    // unsigned type.
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const unsigned char before = i > 0 ? static_cast<unsigned char>(name[i - 1]) : 0;
    if (i > 0 && ((std::isupper(c) && std::islower(before)) || (std::isdigit(c) && std::isalpha(before)))) out += ' ';
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

bool GamepadButtonOf(lb::KeyCode key, lb::GamepadButton& button) {
  // The bound is inclusive, so GamepadCount + 1 values of pad are tried. If none matches, button
  // is left untouched.
  for (int pad = 0; pad <= lb::GamepadCount; ++pad) {
    for (int b = 0; b < lb::GamepadButtonCount; ++b) {
      if (lb::GamepadKey(static_cast<lb::GamepadButton>(b), pad) != key) continue;
      button = static_cast<lb::GamepadButton>(b);
      return true;
    }
  }
  return false;
}

std::string PlayerKeyName(lb::KeyCode key) {
  if (key == lb::KeyCode::None) return {};
  for (const Named& n : kNamed)
    if (n.key == key) return LanguageManager::Text(std::string("key.") + n.id, n.english);
  for (const Named& n : kArrows)
    if (n.key == key) return n.english;
  // The button's number is the index here, so kPadNames must keep the order of lb::GamepadButton
  // and have an entry for each button.
  if (lb::GamepadButton b; GamepadButtonOf(key, b)) return kPadNames[static_cast<int>(b)];
  const std::string_view name = lb::KeyCodeName(key);
  // "Alpha5" is six characters long and becomes "5"; a longer name with the same start falls
  // through to Spaced.
  if (name.starts_with("Alpha") && name.size() == 6) return std::string(name.substr(5));
  // Mouse0 to Mouse2 were answered by kNamed above. The rest count from one for the player, so
  // "Mouse3" gives 3 + 1, "mouse button 4".
  if (name.starts_with("Mouse"))
    return LanguageManager::Fill(LanguageManager::Text("key.mouse_n", "mouse button {n}"), "n",
                                 std::to_string(name.back() - '0' + 1));
  return Spaced(name);
}
