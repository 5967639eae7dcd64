// The console: lines run commands and set console variables; a bad line logs one error and
// changes nothing.
#include <gtest/gtest.h>

#include "platform/core/CVar.h"
#include "platform/core/Console.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

// Feeds text lines to an engine's console and checks the result, the console variables or engine
// state, and the log. The variables declared here are found by name through a static registry,
// while the tests read them directly through the cvar_ objects. That registry outlives a single
// test, so the fixture resets it before and after each one; the engine and its console are built
// anew every time.
LB_CVAR(test_flag, bool, false, "a switch for the console's tests");
LB_CVAR_RANGE(test_level, int, 2, 0, 5, "a bounded whole number for the console's tests");
LB_CVAR_RANGE(test_speed, float, 1.0f, 0.0f, 10.0f, "a bounded number for the console's tests");

// The console reference points into the engine, so engine must stay declared before it. Both are
// ready before SetUp runs.
class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override { lb::CVarRegistry::ResetAll(); }
  void TearDown() override { lb::CVarRegistry::ResetAll(); }

  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::Console& console = engine->Get<lb::Console>();
};

TEST_F(ConsoleTest, SetsShowsAndTogglesConsoleVariables) {
  lb::LogCapture log;
  EXPECT_TRUE(console.Execute("test_flag"));  // a bool alone toggles
  EXPECT_TRUE(cvar_test_flag.value());
  EXPECT_TRUE(console.Execute("test_flag"));
  EXPECT_FALSE(cvar_test_flag.value());
  EXPECT_TRUE(console.Execute("test_flag on"));
  EXPECT_TRUE(cvar_test_flag);
  // Extra spaces around the words are ignored, and 5 is accepted because the upper bound belongs
  // to the range.
  EXPECT_TRUE(console.Execute("  test_level   5 "));
  EXPECT_EQ(cvar_test_level.value(), 5);
  EXPECT_TRUE(console.Execute("test_level"));  // a number alone shows itself and stays
  EXPECT_EQ(cvar_test_level.value(), 5);
  EXPECT_TRUE(console.Execute("test_speed 0.25"));
  EXPECT_FLOAT_EQ(cvar_test_speed.value(), 0.25f);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Info, "test_level = 5"));
  EXPECT_EQ(console.recentOutput().back(), "test_speed = 0.25");
  lb::CVarRegistry::ResetAll();
  EXPECT_EQ(cvar_test_level.value(), 2);
}

TEST_F(ConsoleTest, ABadLineLogsOneErrorAndChangesNothing) {
  // Moves the flag, the level and the time scale off their defaults, so a bad line that reset one
  // of them would be noticed as well as one that set it.
  console.Execute("test_flag 1");
  console.Execute("test_level 3");
  console.Execute("timescale 2");
  // Covers values just outside a range (6 and -1 for 0..5), a fraction for a whole number, words
  // that are not numbers, surplus arguments, unknown names and an unclosed quote. The last case,
  // "4 5" in quotes, is a single word but still not a number.
  const std::vector<std::string> bad = {
      "nosuch 1",        "test_level 6",   "test_level -1",  "test_level 2.5",     "test_level x",   "test_level 1 2",
      "test_flag maybe", "test_speed nan", "test_speed 11",  "timescale 10.5",     "timescale -0.1", "timescale fast",
      "timescale 1 2",   "help nosuch",    "\"test_level 4", "test_level \"4 5\"",
  };
  for (const std::string& line : bad) {
    // A fresh capture per line keeps the counts to that line's own messages.
    lb::LogCapture log;
    EXPECT_FALSE(console.Execute(line)) << line;
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << line;
    EXPECT_EQ(log.Count(lb::LogLevel::Info), 0) << line;
    EXPECT_TRUE(cvar_test_flag.value()) << line;
    EXPECT_EQ(cvar_test_level.value(), 3) << line;
    EXPECT_FLOAT_EQ(cvar_test_speed.value(), 1.0f) << line;
    EXPECT_FLOAT_EQ(engine->time().timeScale, 2.0f) << line;
  }
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(console.recentOutput().back().rfind("error: ", 0), 0u);
}

TEST_F(ConsoleTest, SplitsWordsWithQuotes) {
  // Quoted text joins the unquoted text it touches, so pre"fix ed" is one word. Empty quotes still
  // make a word, a backslash inside quotes escapes a quote or another backslash, and a lone tab
  // yields no words.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"say hello world", {"say", "hello", "world"}},
      {"say \"hello world\"  x", {"say", "hello world", "x"}},
      {"say \"\"", {"say", ""}},
      {"say pre\"fix ed\"", {"say", "prefix ed"}},
      {"say \"a \\\"b\\\" \\\\ c\"", {"say", "a \"b\" \\ c"}},
      {"\t", {}},
  };
  for (const auto& [line, expected] : cases) {
    lb::Console::Words words;
    std::string error;
    EXPECT_TRUE(lb::Console::SplitWords(line, words, error)) << line;
    EXPECT_EQ(words, expected) << line;
  }
  lb::Console::Words words;
  std::string error;
  EXPECT_FALSE(lb::Console::SplitWords("say \"open", words, error));
  EXPECT_NE(error.find("unterminated quote"), std::string::npos);
}

TEST_F(ConsoleTest, RunsRegisteredCommandsAndTheirErrors) {
  std::vector<lb::Console::Words> calls;
  // The handler receives the words after the command's name, and text such as "say needs words"
  // makes Execute fail and is logged as an error. It captures calls by reference, so calls has to
  // live as long as the handler can run.
  console.Register("say", "say WORDS: repeats them", [&](const lb::Console::Words& args) -> std::string {
    if (args.empty()) return "say needs words";
    calls.push_back(args);
    return "";
  });
  lb::LogCapture log;
  EXPECT_TRUE(console.Execute("say \"two words\" three"));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (lb::Console::Words{"two words", "three"}));
  EXPECT_FALSE(console.Execute("say"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "say needs words"));
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);

  // Registering the name again replaces the command; help lists both kinds of names.
  console.Register("say", "say: now silent", [](const lb::Console::Words&) { return std::string(); });
  EXPECT_TRUE(console.Execute("say"));
  // Still one call: the replacement ran and the first handler did not.
  EXPECT_EQ(calls.size(), 1u);
  log.Clear();
  EXPECT_TRUE(console.Execute("help"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Info, "  say - say: now silent"));
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Info, "test_level (int 0..5) = 2"));
  console.Unregister("say");
  EXPECT_FALSE(console.Execute("say"));
}

TEST_F(ConsoleTest, TimescaleScalesGameTime) {
  EXPECT_TRUE(console.Execute("timescale 0.5"));
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.5f);
  const double before = engine->time().time;
  testing_support::StepFrames(*engine, 60);
  // 60 frames of 1/60 s are one real second, which at scale 0.5 advances game time by 0.5 s.
  EXPECT_NEAR(engine->time().time - before, 0.5, 1e-3);
  EXPECT_TRUE(console.Execute("timescale 0"));
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
}

TEST_F(ConsoleTest, ASecondVariableOfTheSameNameIsRefused) {
  lb::LogCapture log;
  {
    // The twin exists as an object, but its registration is refused with one error and the name
    // keeps leading to the first variable.
    lb::CVar<int> twin{"test_level", 4, "declared twice by mistake"};
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1);
    EXPECT_EQ(lb::CVarRegistry::Find("test_level"), &cvar_test_level);
  }
  // The twin's end does not take the first one's name with it.
  EXPECT_EQ(lb::CVarRegistry::Find("test_level"), &cvar_test_level);
  // The range holds for Set from code as well as for console lines: 9 is above 5, so the value
  // stays at its default of 2.
  EXPECT_FALSE(cvar_test_level.Set(9));
  EXPECT_EQ(cvar_test_level.value(), 2);
}

}  // namespace
