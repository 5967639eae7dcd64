// Frame semantics of the touch-input layer as components see them in their frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "support/TestEngine.h"

namespace {

// Records, each frame step, what a gameplay component reads for one button and one key:
// "h" held, "d" down this frame, "u" up this frame, "-" nothing.
class Probe : public lb::Component {
  LB_COMPONENT(Probe)
 public:
  // Each engine step appends one entry to all four vectors, so index i in any of them is the i-th
  // frame stepped since the probe was added, and the expected lists below can be read as
  // timelines.
  void Update() override {
    lb::Input& in = engine().Get<lb::Input>();
    button.push_back(Code(in.GetButton("Pause"), in.GetButtonDown("Pause"), in.GetButtonUp("Pause")));
    key.push_back(
        Code(in.GetKey(lb::KeyCode::Space), in.GetKeyDown(lb::KeyCode::Space), in.GetKeyUp(lb::KeyCode::Space)));
    vertical.push_back(in.GetAxis("Vertical"));
    anyDown.push_back(in.anyKeyDown());
  }
  // Letters are added in the fixed order h, d, u, so a control that is held and had both edges in
  // one frame reads "hdu", and a plain release reads "u" because held is already false.
  static std::string Code(bool held, bool down, bool up) {
    std::string s;
    if (held) s += 'h';
    if (down) s += 'd';
    if (up) s += 'u';
    return s.empty() ? "-" : s;
  }
  std::vector<std::string> button, key;
  std::vector<float> vertical;
  std::vector<bool> anyDown;
};

struct Fixture {
  // Declaration order matters: input and probe are initialised from engine, so it must come first.
  // The engine is owned here; the other two only point into it and must not be used after it is
  // gone.
  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::Input& input = engine->Get<lb::Input>();
  Probe* probe = engine->CreateGameObject("Probe")->AddComponent<Probe>();
  void Frame() { engine->Step(1.0f / 60.0f); }
};

TEST(Input, TapIsDownForExactlyOneFrameThenUp) {
  Fixture f;
  // An idle frame first gives the "-" at index 0 and puts the taps between two frames.
  f.Frame();
  f.input.TapButton("Pause");
  f.input.TapKey(lb::KeyCode::Space);
  // One tap needs no release call: the first of these frames reads "hd", the second "u", the third
  // "-".
  for (int i = 0; i < 3; ++i) f.Frame();
  const std::vector<std::string> expected{"-", "hd", "u", "-"};
  EXPECT_EQ(f.probe->button, expected);
  EXPECT_EQ(f.probe->key, expected);
  // anyKeyDown follows the press edge only, so the frame with "u" is false.
  EXPECT_EQ(f.probe->anyDown, (std::vector<bool>{false, true, false, false}));
}

TEST(Input, HeldKeyAndButtonGoDownOnceAndUpOnceOnRelease) {
  Fixture f;
  f.input.SetButtonState("Pause", true);
  f.input.SetKeyState(lb::KeyCode::Space, true);
  f.Frame();
  f.Frame();
  f.input.SetButtonState("Pause", true);  // repeated "down" from a source is not a new press
  f.Frame();
  f.input.SetButtonState("Pause", false);
  f.input.SetKeyState(lb::KeyCode::Space, false);
  f.Frame();
  f.Frame();
  // Frame by frame: press, hold, hold despite the repeated press, release, idle.
  const std::vector<std::string> expected{"hd", "h", "h", "u", "-"};
  EXPECT_EQ(f.probe->button, expected);
  EXPECT_EQ(f.probe->key, expected);
}

TEST(Input, ReleaseAndPressBetweenFramesShowsBothEdges) {
  Fixture f;
  f.input.SetKeyState(lb::KeyCode::Space, true);
  f.Frame();
  // No frame runs between release and press, so the key is held at both frame steps. Comparing
  // only the held state from frame to frame would give "h"; the expected "hdu" needs each edge
  // recorded when it is set.
  f.input.SetKeyState(lb::KeyCode::Space, false);
  f.input.SetKeyState(lb::KeyCode::Space, true);
  f.Frame();
  EXPECT_EQ(f.probe->key, (std::vector<std::string>{"hd", "hdu"}));
}

TEST(Input, ScriptedAxisIsHeldUntilChanged) {
  Fixture f;
  const lb::InputScriptResult script = lb::InputScript::Parse("0 axis Vertical 1\n0.05 axis Vertical -0.5\n");
  ASSERT_TRUE(script.ok()) << script.error;
  // Events are applied by hand here, so the script's times (0 and 0.05) do not decide when the
  // axis changes; the place of the Apply call between frames does.
  f.input.Apply(script.events[0]);
  for (int i = 0; i < 3; ++i) f.Frame();
  f.input.Apply(script.events[1]);
  f.Frame();
  f.Frame();
  // Exact comparison works because 1 and -0.5 have exact float representations.
  EXPECT_EQ(f.probe->vertical, (std::vector<float>{1.0f, 1.0f, 1.0f, -0.5f, -0.5f}));
  EXPECT_EQ(f.input.GetAxis("Never set"), 0.0f);
}

TEST(Input, ScriptEventsReachTheSameState) {
  Fixture f;
  const lb::InputScriptResult script =
      lb::InputScript::Parse("0 key Space down\n0 tap Pause\n0 pointer 120 45.5\n0 button Sprint down\n");
  ASSERT_TRUE(script.ok()) << script.error;
  for (const lb::InputEvent& e : script.events) f.input.Apply(e);
  f.Frame();
  // A key held down and a tapped button look alike in their first frame; they would differ only
  // from the next one.
  EXPECT_EQ(f.probe->key.back(), "hd");
  EXPECT_EQ(f.probe->button.back(), "hd");
  EXPECT_TRUE(f.input.GetButton("Sprint"));
  EXPECT_EQ(f.input.mousePosition(), lb::Vector3(120.0f, 45.5f, 0.0f));
  // One count for each of the four script lines, taken before the unknown key below is applied.
  EXPECT_EQ(f.input.appliedEvents(), 4);

  // Built by hand so that the name goes to Apply without passing through Parse; line is set
  // because the error message quotes it.
  lb::InputEvent unknown;
  unknown.kind = lb::InputEvent::Kind::Key;
  unknown.name = "Spacebar";
  unknown.down = true;
  unknown.line = 7;
  lb::LogCapture log;
  f.input.Apply(unknown);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Input: unknown key name \"Spacebar\" (script line 7)"));
}

TEST(Input, ScriptedReleaseOfAControlThatIsNotHeldStillReadsAsUpForOneFrame) {
  Fixture f;
  const lb::InputScriptResult script = lb::InputScript::Parse("0 key Space up\n0 button Pause up\n");
  ASSERT_TRUE(script.ok()) << script.error;
  // Neither control was pressed before, so there is no change of held state to derive an edge
  // from; the release itself must produce the "u".
  for (const lb::InputEvent& e : script.events) f.input.Apply(e);
  f.Frame();
  f.Frame();
  EXPECT_EQ(f.probe->key, (std::vector<std::string>{"u", "-"}));
  EXPECT_EQ(f.probe->button, (std::vector<std::string>{"u", "-"}));
  // A release of a held key is an ordinary release.
  f.input.SetKeyState(lb::KeyCode::Space, true);
  f.Frame();
  // down is left at its default, which the expected "u" relies on to mean a release.
  lb::InputEvent up;
  up.kind = lb::InputEvent::Kind::Key;
  up.name = "Space";
  f.input.Apply(up);
  f.Frame();
  f.Frame();
  EXPECT_EQ(f.probe->key, (std::vector<std::string>{"u", "-", "hd", "u", "-"}));
}

TEST(Input, NoneIsNeverPressedAndUnknownButtonsReadReleased) {
  Fixture f;
  f.input.SetKeyState(lb::KeyCode::None, true);
  f.Frame();
  EXPECT_FALSE(f.input.GetKey(lb::KeyCode::None));
  EXPECT_FALSE(f.input.GetKeyDown(lb::KeyCode::None));
  EXPECT_FALSE(f.input.anyKey());
  EXPECT_FALSE(f.input.GetButton("NoSuchButton"));
  // None doubles as the answer for "no key went down", which is why it must not register as a key
  // itself.
  EXPECT_EQ(f.input.FirstKeyDown(), lb::KeyCode::None);
  f.input.SetKeyState(lb::KeyCode::E, true);
  f.input.SetKeyState(lb::KeyCode::Mouse1, true);
  f.Frame();
  // Both keys go down in the same frame and one must win: E, set first and with value 101, comes
  // before the mouse buttons, which start at 323.
  EXPECT_EQ(f.input.FirstKeyDown(), lb::KeyCode::E);
  EXPECT_TRUE(f.input.anyKey());
}

TEST(Input, ScrollLastsOneFrameOnTheScrollAxisAndTouchesCountAsAnyPress) {
  Fixture f;
  // Scroll amounts added between two frames sum up: 0.5 + 0.25 = 0.75.
  f.input.AddScroll(0.5f);
  f.input.AddScroll(0.25f);
  f.Frame();
  EXPECT_FLOAT_EQ(f.input.scrollDelta(), 0.75f);
  EXPECT_FLOAT_EQ(f.input.GetAxis(lb::Input::ScrollAxis), 0.75f);
  // Unlike a scripted axis, scroll falls back to zero in the next frame without being reset.
  f.Frame();
  EXPECT_FLOAT_EQ(f.input.GetAxis(lb::Input::ScrollAxis), 0.0f);

  EXPECT_FALSE(f.input.anyKeyOrTouch());
  f.input.SetTouchCount(1);
  f.Frame();
  EXPECT_TRUE(f.input.touchBegan());
  EXPECT_TRUE(f.input.anyKeyOrTouch());
  f.Frame();
  // The count is a state that stays at 1 until set again, while touchBegan is an edge seen only in
  // the frame where the count rose from 0.
  EXPECT_FALSE(f.input.touchBegan());
  EXPECT_EQ(f.input.touchCount(), 1);
  f.input.SetTouchCount(0);
  f.Frame();
  EXPECT_FALSE(f.input.anyKeyOrTouch());

  f.input.SetCursorLockState(lb::CursorLockMode::Locked);
  f.input.SetCursorVisible(false);
  EXPECT_EQ(f.input.cursorLockState(), lb::CursorLockMode::Locked);
  EXPECT_FALSE(f.input.cursorVisible());
}

}  // namespace
