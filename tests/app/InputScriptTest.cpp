// The --script format of the headless runner.
#include <gtest/gtest.h>

#include "app/ScriptFile.h"
#include "platform/input/InputScript.h"

namespace {

// Feeds script text straight to the parser and checks the events it gives or the error it reports.
// A good script yields one event per line that holds one, in order, while a bad one yields a
// message naming the line and no events. One check goes through the file loader instead, with a
// path that does not exist.
TEST(InputScript, ParsesEveryEventKindAndComments) {
  const auto r = lb::InputScript::Parse(
      "# walk forward\n"
      "0.6 key Space up\n"
      "0.6 axis Vertical 1   # held\n"
      "\n"
      "1 button Sprint down\n"
      "2.5 tap Pause\n"
      "3 pointer 100 200.5\n"
      "3.5 axis Mouse X -0.25\n");
  ASSERT_TRUE(r.ok()) << r.error;
  // Eight lines go in; the comment line and the blank one give no event.
  ASSERT_EQ(r.events.size(), 6u);
  EXPECT_EQ(r.events[5].name, "Mouse X") << "names may hold spaces";
  EXPECT_FLOAT_EQ(r.events[5].value, -0.25f);
  EXPECT_EQ(r.events[0].kind, lb::InputEvent::Kind::Key);
  EXPECT_FALSE(r.events[0].down);
  EXPECT_EQ(r.events[1].name, "Vertical");
  EXPECT_FLOAT_EQ(r.events[1].value, 1.0f);
  EXPECT_EQ(r.events[1].line, 3);
  EXPECT_TRUE(r.events[2].down);
  EXPECT_EQ(r.events[3].kind, lb::InputEvent::Kind::Tap);
  EXPECT_FLOAT_EQ(r.events[4].y, 200.5f);
}

TEST(InputScript, RejectsABadLineNamingIt) {
  const char* bad[] = {"0 axis Vertical\n", "x tap Pause\n",        "0 button Use sideways\n",
                       "0 jump\n",          "1 tap A\n0.5 tap B\n", "0 pointer 1\n",
                       "-1 tap A\n",        "0 axis Vertical nan\n"};
  for (const char* text : bad) {
    const auto r = lb::InputScript::Parse(std::string("# header\n") + text);
    EXPECT_FALSE(r.ok()) << text;
    EXPECT_TRUE(r.events.empty());
    EXPECT_NE(r.error.find("line "), std::string::npos) << r.error;
  }
  EXPECT_EQ(lb::InputScript::Parse("# header\n0 jump\n").error.rfind("line 2:", 0), 0u);
  std::vector<lb::InputEvent> events;
  std::string error;
  EXPECT_FALSE(app::LoadScriptFile("/nonexistent/script.txt", events, error));
}

}  // namespace
