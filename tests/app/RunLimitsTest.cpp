// Command lines and --script files from anywhere: numbers out of range, names the game does not
// have, files that are not scripts. Each is refused with a message, and the run exits non-zero.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptFile.h"
#include "platform/input/KeyCode.h"
#include "support/TestEngine.h"

namespace {

// Holds the command-line parser and the script loader to their limits, mostly by matching part of
// the refusal message. The first test gives argument lists to the parser alone. The others pass
// text or paths to the loader, and the last also makes headless runs to show that a refused script
// turns into a non-zero status. Accepted inputs close to the refused ones show that the limits do
// not reach too far.
TEST(CommandLineLimits, RunLengthsAndNumbersOutOfRangeAreRefused) {
  // Hex, inf, nan, a plus sign and surrounding spaces are forms that common number readers accept,
  // so they are listed to keep the options to plain decimals. --seed refuses an exponent, although
  // --seconds takes one below.
  const std::vector<std::vector<std::string>> bad = {
      {"--seconds", "1e300"},
      {"--frame-time", "1e-300", "--seconds", "2"},
      {"--frame-time", "0.0001", "--seconds", "200000"},  // 2e9 frames
      {"--frames", "2000000000"},
      {"--frames", "99999999999999999999"},
      {"--seconds", "0x10"},
      {"--seconds", "inf"},
      {"--seconds", "nan"},
      {"--seconds", " 5"},
      {"--seconds", "5 "},
      {"--seconds", "+5"},
      {"--frames", "0x10"},
      {"--seed", "1e3"},
  };
  for (const auto& args : bad) {
    const app::ParseResult r = app::ParseCommandLine(args);
    EXPECT_FALSE(r.error.empty()) << args[0] << " " << args[1];
  }
  // Two separate refusals: 1e300 is out of range as a value of --seconds, while 200000 s is
  // refused only for the number of frames it makes at 0.0001 s each.
  EXPECT_NE(app::ParseCommandLine({"--seconds", "1e300"}).error.find("--seconds needs"), std::string::npos);
  EXPECT_NE(app::ParseCommandLine({"--frame-time", "0.0001", "--seconds", "200000"}).error.find("more than the limit"),
            std::string::npos);

  // 100000 s / 0.0001 s = 1e9 frames is still accepted, so the limit lies between that and the 2e9
  // refused above.
  const app::ParseResult longest = app::ParseCommandLine({"--frame-time", "0.0001", "--seconds", "100000"});
  EXPECT_TRUE(longest.error.empty()) << longest.error;
  const app::ParseResult plain = app::ParseCommandLine({"--seconds", "2.5e1", "--frame-time", "0.05"});
  ASSERT_TRUE(plain.error.empty()) << plain.error;
  EXPECT_EQ(*plain.options.seconds, 25.0);
}

// Load gives an empty string for an accepted script and the error text for a refused one, so a
// test needs only one comparison. On the way it checks that success leaves no error and that
// refusal leaves no events.
class ScriptLimitsTest : public ::testing::Test {
 protected:
  // Writes `text` to a script file and reads it as the runners do.
  std::string Load(const std::string& text) {
    const std::string path = testing_support::ScratchFolder() + "script.txt";
    // Binary mode writes the control characters and the CR LF ending of the cases below byte for
    // byte.
    std::ofstream(path, std::ios::binary) << text;
    // The list starts with one leftover event, so the emptiness check after a refusal proves that
    // the loader cleared it.
    std::vector<lb::InputEvent> events{lb::InputEvent{}};
    std::string error;
    if (app::LoadScriptFile(path, events, error)) {
      EXPECT_TRUE(error.empty());
      return "";
    }
    EXPECT_TRUE(events.empty()) << "a refused script gives no events";
    return error;
  }
};

TEST_F(ScriptLimitsTest, NumbersOutOfRangeAndUnknownNamesAreRefusedNamingTheLine) {
  struct Case {
    // A std::string, not a char pointer, because one case holds a zero byte and needs its explicit
    // length of 24 to reach past it.
    std::string text;
    const char* errorPart;
  };
  // Limits depend on the axis: Horizontal fails at 2, while Mouse X goes up to 10 and fails at 11.
  // A time can fail in two ways: 2e7 is read and found too late, 1e400 is not taken as a time at
  // all.
  const Case cases[] = {
      {"0 axis Vertical 3e38\n", "line 1: axis \"Vertical\" takes values from -1 to 1, not 3e38"},
      {"0 tap Pause\n0.5 axis Vertical 1e6\n", "line 2: axis \"Vertical\""},
      {"0 axis Horizontal 2\n", "line 1: axis \"Horizontal\""},
      {"0 axis Mouse X 11\n", "line 1: axis \"Mouse X\" takes values from -10 to 10"},
      {"0 pointer 6 9e60\n", "line 1: the pointer position is more than 16384 pixels"},
      {"0 pointer 0x10 5\n", "line 1: the pointer position is not two plain decimal numbers"},
      {"0x10 tap Pause\n", "line 1: the time \"0x10\" is not a plain decimal"},
      {"2e7 tap Pause\n", "line 1: the time 2e+07 is beyond"},
      {"1e400 tap Pause\n", "line 1: expected a time"},
      {"0 axis Vertical 0x1\n", "line 1: the value \"0x1\" is not a plain decimal"},
      {std::string("0 tap Pause\n1 tap Pa\0use\n", 24), "line 2: a control character (byte 0x00)"},
      {"# fine\n0 tap Pause\x01\n", "line 2: a control character (byte 0x01)"},
      {"0 axis Jump 1\n", "line 1: unknown axis \"Jump\""},
      {"0 button Fly down\n", "line 1: unknown button \"Fly\""},
      {"0 tap Paws\n", "line 1: unknown button \"Paws\""},
      {"0.6 key Spacebar up\n", "line 1: unknown key name \"Spacebar\""},
  };
  for (const Case& c : cases) {
    const std::string error = Load(c.text);
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " gave: " << error;
    EXPECT_NE(error.find("script.txt: line"), std::string::npos) << "the file is named: " << error;
  }

  // The accepted side of the same rules: an exponent, a negative pointer position, equal times on
  // successive lines, a CR LF ending, and hex inside a comment, where it does not count.
  EXPECT_EQ(Load("# every kind, in range\n"
                 "0 axis Vertical -1\n"
                 "0.5 axis Horizontal 0.25   # comment with 0x10 in it\n"
                 "1 axis Mouse X -9.5e0\n"
                 "1 axis Mouse ScrollWheel 1\n"
                 "1.5 button Sprint down\r\n"
                 "2 tap QuickLeft\n"
                 "2 pointer 1280 -3.5\n"
                 "3 key Keypad5 down\n"),
            "");
}

TEST_F(ScriptLimitsTest, EveryKeyCodeNameIsAKeyAScriptMayPress) {
  std::string text;
  // Ties the key table to the loader: a key whose printed name the loader did not know would fail
  // here. All lines share time 0, which is allowed because times need only not go back.
  for (lb::KeyCode key : lb::AllKeyCodes()) text += "0 key " + std::string(lb::KeyCodeName(key)) + " down\n";
  EXPECT_EQ(Load(text), "");
}

TEST_F(ScriptLimitsTest, FoldersDevicesAndHugeFilesAreNoScripts) {
  const std::string folder = testing_support::ScratchFolder();
  const std::string huge = folder + "huge.txt";
  std::ofstream(huge) << "0 tap Pause\n";
  // One byte over the limit is the smallest size that must be refused.
  std::filesystem::resize_file(huge, app::MaxScriptBytes + 1);  // sparse: no disk space used
  struct Case {
    std::string path;
    const char* errorPart;
  };
  // /dev/zero never reaches an end, so the loader has to look at the kind of file before it reads.
  const Case cases[] = {{folder, "is a folder"},
                        {"/dev/zero", "is not a regular file"},
                        {huge, "is more than 67108864 bytes"},
                        {folder + "missing.txt", "no such file"}};
  for (const Case& c : cases) {
    std::vector<lb::InputEvent> events;
    std::string error;
    EXPECT_FALSE(app::LoadScriptFile(c.path, events, error)) << c.path;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }

  // Through the headless runner: a message and a non-zero exit, before any frame runs.
  const app::ParseResult folderRun =
      app::ParseCommandLine({"--headless", "--frames", "1", "--scene", "Empty", "--script", folder});
  // The command line is accepted because it only names the script; opening and checking it is left
  // to the run.
  ASSERT_TRUE(folderRun.error.empty());
  EXPECT_NE(app::RunHeadless(folderRun.options), 0);
  std::ofstream(folder + "fast.txt") << "0 axis Vertical 3e38\n";
  const app::ParseResult fastRun =
      app::ParseCommandLine({"--headless", "--frames", "1", "--scene", "Empty", "--script", folder + "fast.txt"});
  ASSERT_TRUE(fastRun.error.empty());
  EXPECT_NE(app::RunHeadless(fastRun.options), 0);
}

}  // namespace
