// Finger events in --script files: the form "<time> touch <finger> down|move|up <x> <y>" and the
// checks a script from anywhere gets before its fingers reach the game.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptFile.h"
#include "platform/input/InputScript.h"

namespace {

// Empty when the one-line script parses and passes the checks, else the reason.
std::string Refusal(const std::string& line) {
  const lb::InputScriptResult parsed = lb::InputScript::Parse(line);
  if (!parsed.ok()) return parsed.error;
  return app::CheckScript(line, parsed.events);
}

TEST(TouchScript, FingerEventsParseWithTheirFingerPhaseAndPosition) {
  const lb::InputScriptResult r = lb::InputScript::Parse(
      "0.5 touch 3 down 10 20\n0.6 touch 3 move 12.5 21\n"
      "0.7 touch 3 up 12.5 21 # lifted\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.events.size(), 3u);
  EXPECT_EQ(r.events[0].kind, lb::InputEvent::Kind::Touch);
  EXPECT_EQ(r.events[0].finger, 3);
  EXPECT_EQ(r.events[0].phase, lb::TouchPhase::Began);
  EXPECT_EQ(r.events[1].phase, lb::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(r.events[1].x, 12.5f);
  EXPECT_EQ(r.events[2].phase, lb::TouchPhase::Ended);
  EXPECT_FLOAT_EQ(r.events[2].y, 21.0f);
}

TEST(TouchScript, MalformedFingerLinesAreRefusedWithTheirLine) {
  const char* bad[] = {
      "1 touch 10 down 1 1",     // fingers 0..9
      "1 touch 1.5 down 1 1",    // whole fingers
      "1 touch -1 down 1 1",     //
      "1 touch 0 press 1 1",     // down, move or up
      "1 touch 0 down 1",        // both coordinates
      "1 touch 0 down 1 2 3",    //
      "1 touch 0 down 0x10 5",   // plain decimals only
      "1 touch 0 down 20000 5",  // off any screen
      "1 touch 0 down nan 5",    //
      "1 touch 0 down 5 -1e9",   //
      "1 touch zero down 5 5",   //
  };
  for (const char* line : bad) {
    const std::string why = Refusal(line);
    EXPECT_FALSE(why.empty()) << line;
    EXPECT_EQ(why.rfind("line 1:", 0), 0u) << line << " -> " << why;
  }
  EXPECT_EQ(Refusal("1 touch 9 up 0 0"), "");
  EXPECT_EQ(Refusal("1 touch 0 move 1279.5 -3"), "") << "a finger sliding off the edge is still a finger";
}

}  // namespace
