/*
 * Builds lookup tables from the key list at compile time and answers the name, value and gamepad
 * queries from them. Looking up by value goes through an index array, looking up by name through a
 * sorted copy, and both lead back to the same entries.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lb {
namespace {

struct KeyEntry {
  std::string_view name;
  KeyCode code;
};

// The name is turned into text by #, and the value comes from the enum, so name and code cannot
// drift apart.
#define LB_KEY_CODE_ENTRY(name, value) KeyEntry{#name, KeyCode::name},
constexpr KeyEntry keyTable[] = {LB_KEY_CODES(LB_KEY_CODE_ENTRY)};
#undef LB_KEY_CODE_ENTRY

constexpr std::size_t keyCount = std::size(keyTable);

constexpr std::array<KeyCode, keyCount> MakeCodes() {
  std::array<KeyCode, keyCount> codes{};
  for (std::size_t i = 0; i < keyCount; ++i) codes[i] = keyTable[i].code;
  return codes;
}
constexpr std::array<KeyCode, keyCount> allCodes = MakeCodes();

// Value -> index into keyTable, -1 for holes; built at compile time so lookups never allocate.
constexpr std::array<std::int16_t, KeyCodeLimit> MakeIndexByValue() {
  std::array<std::int16_t, KeyCodeLimit> index{};
  // Zero cannot mark a hole, because it is the index of None, the first entry.
  for (auto& i : index) i = -1;
  for (std::size_t i = 0; i < keyCount; ++i)
    index[static_cast<std::size_t>(keyTable[i].code)] = static_cast<std::int16_t>(i);
  return index;
}
constexpr std::array<std::int16_t, KeyCodeLimit> indexByValue = MakeIndexByValue();

// Names sorted for binary search.
constexpr std::array<KeyEntry, keyCount> MakeByName() {
  std::array<KeyEntry, keyCount> sorted{};
  for (std::size_t i = 0; i < keyCount; ++i) sorted[i] = keyTable[i];
  // ParseKeyCode's binary search relies on this order, which compares characters: "F10" comes
  // before "F2".
  std::sort(sorted.begin(), sorted.end(), [](const KeyEntry& a, const KeyEntry& b) { return a.name < b.name; });
  return sorted;
}
constexpr std::array<KeyEntry, keyCount> byName = MakeByName();

int IndexOf(KeyCode key) {
  const int value = static_cast<int>(key);
  if (value < 0 || value >= KeyCodeLimit) return -1;
  return indexByValue[static_cast<std::size_t>(value)];
}

}  // namespace

std::span<const KeyCode> AllKeyCodes() { return allCodes; }

std::string_view KeyCodeName(KeyCode key) {
  const int i = IndexOf(key);
  return i < 0 ? std::string_view("None") : keyTable[i].name;
}

bool ParseKeyCode(std::string_view name, KeyCode& out) {
  auto it = std::lower_bound(byName.begin(), byName.end(), name,
                             [](const KeyEntry& e, std::string_view n) { return e.name < n; });
  // lower_bound gives the first name not below the wanted one, so "Mouse" lands on "Mouse0" and
  // the comparison has to reject it.
  if (it == byName.end() || it->name != name) return false;
  out = it->code;
  return true;
}

bool IsKeyCode(KeyCode key) { return IndexOf(key) >= 0; }

KeyCode GamepadKey(GamepadButton button, int pad) {
  const int number = static_cast<int>(button);
  if (pad < 0 || pad > GamepadCount || number < 0 || number >= GamepadButtonCount) return KeyCode::None;
  // Each pad owns a run of 20 codes after the shared run: A on pad 2 is 330 + 2 * 20 + 0 = 370,
  // Joystick2Button0.
  return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + pad * GamepadButtonCount + number);
}

}  // namespace lb
