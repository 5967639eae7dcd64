// Key-code names: the whole enumeration round-trips, and the names and values configs rely on hold.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

namespace {

TEST(KeyCode, EveryCodeRoundTripsThroughItsName) {
  std::set<std::string> names;
  // Starts below zero so that None, with value 0, passes the ascending check as the first code.
  int previous = -1;
  for (lb::KeyCode key : lb::AllKeyCodes()) {
    const std::string_view name = lb::KeyCodeName(key);
    // The set drops duplicates, so a shared name leaves it smaller than the list of codes and
    // fails the size check after the loop.
    names.emplace(name);
    // Starts at a code other than None, so a parse that reports success without writing its output
    // fails on the first code.
    lb::KeyCode parsed = lb::KeyCode::Backspace;
    ASSERT_TRUE(lb::ParseKeyCode(name, parsed)) << name;
    EXPECT_EQ(parsed, key) << name;
    EXPECT_GT(static_cast<int>(key), previous) << name << " is out of ascending order";
    previous = static_cast<int>(key);
  }
  EXPECT_EQ(names.size(), lb::AllKeyCodes().size()) << "two codes share a name";
  EXPECT_EQ(lb::AllKeyCodes().front(), lb::KeyCode::None);
}

TEST(KeyCode, NamesAndValuesThatConfigFilesStore) {
  struct Case {
    const char* name;
    int value;
  };
  // Many entries sit at the ends of a run, so a code inserted or lost inside the run shifts one of
  // them. Joystick buttons come in blocks of 20: 330 + 20 = 350 for Joystick1Button0, and 350 + 7
  // * 20 + 19 = 509 for Joystick8Button19.
  const Case cases[] = {{"None", 0},
                        {"Backspace", 8},
                        {"Tab", 9},
                        {"Return", 13},
                        {"Escape", 27},
                        {"Space", 32},
                        {"Alpha0", 48},
                        {"Alpha9", 57},
                        {"A", 97},
                        {"E", 101},
                        {"Z", 122},
                        {"Delete", 127},
                        {"Keypad0", 256},
                        {"KeypadEnter", 271},
                        {"UpArrow", 273},
                        {"LeftArrow", 276},
                        {"F1", 282},
                        {"F12", 293},
                        {"RightShift", 303},
                        {"LeftShift", 304},
                        {"LeftControl", 306},
                        {"LeftAlt", 308},
                        {"Mouse0", 323},
                        {"Mouse6", 329},
                        {"JoystickButton0", 330},
                        {"Joystick1Button0", 350},
                        {"Joystick8Button19", 509}};
  for (const Case& c : cases) {
    lb::KeyCode key = lb::KeyCode::None;
    ASSERT_TRUE(lb::ParseKeyCode(c.name, key)) << c.name;
    EXPECT_EQ(static_cast<int>(key), c.value) << c.name;
    EXPECT_EQ(lb::KeyCodeName(key), c.name);
  }
}

TEST(KeyCode, UnknownNamesAreRejectedAndLeaveTheOutputAlone) {
  // Covers the empty name, wrong case, stray spaces before and after, and numbers one past the end
  // of a run, such as Mouse7 after Mouse6. Matching is exact, with no trimming or case folding.
  for (const char* name : {"", "e", "space", "Mouse7", "Alpha10", " E", "E ", "F16", "Joystick9Button0"}) {
    // Q is neither None nor a likely default, so any write by a failed parse shows up.
    lb::KeyCode key = lb::KeyCode::Q;
    EXPECT_FALSE(lb::ParseKeyCode(name, key)) << '"' << name << '"';
    EXPECT_EQ(key, lb::KeyCode::Q);
    EXPECT_FALSE(lb::Input::IsKnownKeyName(name)) << '"' << name << '"';
  }
  EXPECT_TRUE(lb::Input::IsKnownKeyName("LeftShift"));
  // A value between enumerators has no name of its own.
  EXPECT_EQ(lb::KeyCodeName(static_cast<lb::KeyCode>(14)), "None");
  // The name "None" is shared by the real None and by values without an enumerator, so only
  // IsKeyCode tells them apart; 14 lies between Return (13) and Escape (27).
  EXPECT_FALSE(lb::IsKeyCode(static_cast<lb::KeyCode>(14)));
}

}  // namespace
