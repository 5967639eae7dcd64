// Routing: keys that also press named buttons and move named axes, and a second key code (a
// gamepad button) that reads as a key, as components see them in their frame step.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace {

using lb::KeyCode;

// Members are initialized in declaration order, and input and routing are references reached
// through engine, so engine must stay first.
struct Fixture {
  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::Input& input = engine->Get<lb::Input>();
  lb::InputRouting& routing = input.routing();
  // A test sets its input first and then calls this; the step latches the input, and the queries
  // afterwards read that frame.
  void Frame() { engine->Step(1.0f / 60.0f); }
};

// "h" held, "d" down this frame, "u" up this frame, "-" nothing.
std::string ButtonCode(const lb::Input& in, const char* name) {
  // Letters are added in a fixed order: the frame of a press reads "hd", later held frames "h",
  // and the frame of release "u", because the button is no longer held by then.
  std::string s;
  if (in.GetButton(name)) s += 'h';
  if (in.GetButtonDown(name)) s += 'd';
  if (in.GetButtonUp(name)) s += 'u';
  return s.empty() ? "-" : s;
}

// Uses the same letters as ButtonCode, but for a key.
std::string KeyCodeState(const lb::Input& in, KeyCode key) {
  std::string s;
  if (in.GetKey(key)) s += 'h';
  if (in.GetKeyDown(key)) s += 'd';
  if (in.GetKeyUp(key)) s += 'u';
  return s.empty() ? "-" : s;
}

TEST(InputRouting, ARoutedKeyPressesTheNamedButtonBesideTheTouchButton) {
  Fixture f;
  f.routing.AddButtonKey("Sprint", KeyCode::R);
  f.routing.AddButtonKey("Sprint", KeyCode::None);  // an unbound binding routes nothing
  std::vector<std::string> seen;
  f.input.SetKeyState(KeyCode::R, true);
  f.Frame();
  seen.push_back(ButtonCode(f.input, "Sprint"));
  f.input.SetKeyState(KeyCode::R, false);
  f.Frame();
  seen.push_back(ButtonCode(f.input, "Sprint"));
  f.input.SetKeyState(KeyCode::LeftShift, true);  // not routed: a plain key
  f.Frame();
  seen.push_back(ButtonCode(f.input, "Sprint"));
  f.input.SetButtonState("Sprint", true);  // the on-screen button still works
  f.Frame();
  seen.push_back(ButtonCode(f.input, "Sprint"));
  EXPECT_EQ(seen, (std::vector<std::string>{"hd", "u", "-", "hd"}));
  // The binding to None was not stored, which leaves the one route for R.
  EXPECT_EQ(f.routing.buttonRoutes().size(), 1u);

  // The on-screen button is released first, because otherwise it would keep Sprint held and hide
  // whether the routes were cleared.
  f.input.SetButtonState("Sprint", false);
  f.routing.Clear();
  f.input.SetKeyState(KeyCode::R, true);
  f.Frame();
  EXPECT_FALSE(f.input.GetButton("Sprint")) << "cleared routes press nothing";
  EXPECT_TRUE(f.routing.empty());
}

TEST(InputRouting, AnAliasedGamepadButtonReadsAsTheKeyButRebindingSeesItsOwnCode) {
  Fixture f;
  const KeyCode a = lb::GamepadKey(lb::GamepadButton::A);
  f.routing.SetKeyAlias(KeyCode::E, a);
  f.routing.AddButtonKey("Use", KeyCode::E);
  f.input.SetKeyState(a, true);
  f.Frame();
  EXPECT_EQ(KeyCodeState(f.input, KeyCode::E), "hd");
  EXPECT_EQ(ButtonCode(f.input, "Use"), "hd") << "a routed key reads its alias too";
  // Raw queries leave aliases out and report the code that was really pressed, which rebinding
  // needs in order to store the right one.
  EXPECT_FALSE(f.input.GetKeyDownRaw(KeyCode::E));
  EXPECT_TRUE(f.input.GetKeyDownRaw(a));
  EXPECT_EQ(f.input.FirstKeyDown(), a) << "not E, which comes first in value order";
  f.input.SetKeyState(a, false);
  f.Frame();
  EXPECT_EQ(KeyCodeState(f.input, KeyCode::E), "u");

  // None removes the alias; an alias onto None or onto itself is refused.
  f.routing.SetKeyAlias(KeyCode::E, KeyCode::None);
  f.routing.SetKeyAlias(KeyCode::None, a);
  f.routing.SetKeyAlias(a, a);
  // AliasOf answers None where there is no alias, both after a removal and after a refused
  // request.
  EXPECT_EQ(f.routing.AliasOf(KeyCode::E), KeyCode::None);
  EXPECT_EQ(f.routing.AliasOf(a), KeyCode::None);
  f.input.SetKeyState(a, true);
  f.Frame();
  EXPECT_FALSE(f.input.GetKey(KeyCode::E));
  // None must not read as held even though a pressed key was offered as its alias.
  EXPECT_FALSE(f.input.GetKey(KeyCode::None));
}

TEST(InputRouting, RoutedKeysAndARawStickAddOntoTheTouchAxisClamped) {
  Fixture f;
  // W counts as +1 and S as -1; the stick's axis and the value set on "Vertical" itself are added,
  // and the sum is limited to -1 to 1.
  f.routing.AddAxisKeys("Vertical", KeyCode::W, KeyCode::S, lb::Input::JoystickLeftY);
  struct Case {
    bool w, s;
    float touch, stick, expected;
  };
  const Case cases[] = {
      {false, false, 0.0f, 0.0f, 0.0f}, {true, false, 0.0f, 0.0f, 1.0f},   {false, true, 0.0f, 0.0f, -1.0f},
      {true, true, 0.0f, 0.0f, 0.0f},   {false, false, 0.0f, 0.5f, 0.5f},  {false, false, 0.25f, 0.5f, 0.75f},
      {true, false, 0.0f, 0.5f, 1.0f},  {false, true, -1.0f, 0.0f, -1.0f}, {false, true, 0.0f, 0.25f, -0.75f},
      {false, false, 2.0f, 0.0f, 1.0f},
  };
  // The fixture is shared by the cases, so each sets all four inputs. For example, W with stick
  // 0.5 sums to 1.5 and reads 1, S with touch -1 sums to -2 and reads -1, and S with stick 0.25
  // reads -0.75.
  for (const Case& c : cases) {
    f.input.SetKeyState(KeyCode::W, c.w);
    f.input.SetKeyState(KeyCode::S, c.s);
    f.input.SetAxis("Vertical", c.touch);
    f.input.SetAxis(lb::Input::JoystickLeftY, c.stick);
    f.Frame();
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), c.expected)
        << "W " << c.w << " S " << c.s << " touch " << c.touch << " stick " << c.stick;
  }
  // An axis without routes reads as set, unclamped; the raw stick reads as set too.
  f.input.SetAxis("Mouse X", 3.0f);
  EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse X"), 3.0f);
  // The last case set the stick to 0 and the touch value to 2; the sum goes to "Vertical" and does
  // not flow back into the stick's own axis.
  EXPECT_FLOAT_EQ(f.input.GetAxis(lb::Input::JoystickLeftY), 0.0f);
}

TEST(InputRouting, RoutedQueriesDoNotAllocate) {
  Fixture f;
  // Chained with the route below, a press of the stick button reads as LeftShift and so presses
  // Sprint, which takes the measured queries through both the alias and the route.
  f.routing.SetKeyAlias(KeyCode::LeftShift, lb::GamepadKey(lb::GamepadButton::LeftStick));
  f.routing.AddButtonKey("Sprint", KeyCode::LeftShift);
  f.routing.AddAxisKeys("Horizontal", KeyCode::D, KeyCode::A, lb::Input::JoystickLeftX);
  f.input.SetAxis(lb::Input::JoystickLeftX, 0.3f);
  auto frame = [&](int i) {
    f.input.SetKeyState(lb::GamepadKey(lb::GamepadButton::LeftStick), i % 2 == 0);
    f.input.SetKeyState(KeyCode::D, i % 3 == 0);
    f.Frame();
    long sink = f.input.GetButton("Sprint") + f.input.GetButtonUp("Sprint") + f.input.GetKeyDown(KeyCode::LeftShift);
    // The conversion to long drops fractions, so the factor of 10 keeps a value such as 0.3 in the
    // sum.
    return sink + static_cast<long>(f.input.GetAxis("Horizontal") * 10.0f);
  };
  // The two key patterns repeat together every 6 frames, so 10 warm-up frames cover each
  // combination before counting starts.
  for (int i = 0; i < 10; ++i) frame(i);
  testing_support::AllocationCounter::Start();
  long sink = 0;
  for (int i = 0; i < 100; ++i) sink += frame(i);
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0) << sink;
}

}  // namespace
