// Console lines in headless scripts, and --trace, checked from outside through the files a run
// writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/storage/Json.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// The status stays -1 until the runner returns, and the state stays null if no dump was written,
// so tests check the status before they read the state.
struct RunResult {
  int status = -1;
  lb::Json state;
  std::string folder;
};

// The last argument turns parse exceptions off: a missing, empty or malformed file gives a
// discarded value instead of ending the test with a throw.
lb::Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return lb::Json::parse(text.str(), nullptr, false);
}

// A headless run of `seconds` with `script`, in a private folder; `extra` options are appended,
// with a leading "@/" standing for that folder.
RunResult RunGame(const std::string& script, double seconds, std::vector<std::string> extra = {}) {
  // The counter gives each run its own folder, run1, run2 and so on, so two runs within one test
  // do not share saved data or dumps.
  static int runs = 0;
  RunResult run;
  run.folder = testing_support::ScratchFolder() + "run" + std::to_string(++runs) + "/";
  // An output stream does not create directories, so the folder has to exist before the script is
  // written into it.
  std::filesystem::create_directories(run.folder);
  { std::ofstream(run.folder + "script.txt") << script; }
  std::vector<std::string> args{"--headless",
                                "--seed",
                                "7",
                                "--seconds",
                                std::to_string(seconds),
                                "--script",
                                run.folder + "script.txt",
                                "--dump",
                                run.folder + "out.json",
                                "--data-dir",
                                run.folder + "data"};
  // The folder already ends in a slash, so both characters of the prefix are dropped:
  // "@/trace.jsonl" becomes the folder followed by "trace.jsonl".
  for (std::string& a : extra)
    if (a.rfind("@/", 0) == 0) a = run.folder + a.substr(2);
  args.insert(args.end(), extra.begin(), extra.end());
  const app::ParseResult parsed = app::ParseCommandLine(args);
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns a result.
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  testing_support::FirstStart(parsed.options.dataDir);
  run.status = app::RunHeadless(parsed.options);
  if (std::filesystem::exists(run.folder + "out.json")) run.state = ReadJson(run.folder + "out.json");
  return run;
}

TEST(ConsoleScript, ParsesTheCommandLineAsWritten) {
  // The first line is valid on its own, yet the result as a whole is not ok, and the error has to
  // name the second line.
  const lb::InputScriptResult r = lb::InputScript::Parse("1.5 console  say \"a  b\"  # note\n2 console\n");
  EXPECT_FALSE(r.ok());  // a console event with no command
  EXPECT_NE(r.error.find("line 2"), std::string::npos);
  const lb::InputScriptResult ok = lb::InputScript::Parse("1.5 console  say \"a  b\"  # note\n");
  ASSERT_TRUE(ok.ok()) << ok.error;
  ASSERT_EQ(ok.events.size(), 1u);
  EXPECT_EQ(ok.events[0].kind, lb::InputEvent::Kind::Console);
  EXPECT_DOUBLE_EQ(ok.events[0].time, 1.5);
  // The spaces around the command and the trailing note are gone, but the two spaces inside the
  // quotes are kept.
  EXPECT_EQ(ok.events[0].name, "say \"a  b\"");
}

TEST(ConsoleScript, SetposMovesThePlayerAndTurnsTheView) {
  // The Space key at 0.6 s closes the tutorial before setpos runs at 1.0 s.
  const RunResult run = RunGame("0.6 key Space up\n1.0 console setpos 2 1.5 3 90 10\n", 2.0);
  ASSERT_EQ(run.status, 0);
  const lb::Json& player = run.state["player"];
  EXPECT_NEAR(player["position"]["x"].get<float>(), 2.0f, 0.01f);
  EXPECT_NEAR(player["position"]["z"].get<float>(), 3.0f, 0.01f);
  // Half a metre above the floor, the capsule settles onto it (its centre 1 m up) and stays there.
  EXPECT_NEAR(player["position"]["y"].get<float>(), 1.0f, 0.05f);
  EXPECT_NEAR(player["yaw"].get<float>(), 90.0f, 0.5f);
  EXPECT_GT(player["pitch"].get<float>(), 5.0f);  // the camera's bob moves it a little about 10
  EXPECT_FLOAT_EQ(player["health"].get<float>(), 100.0f);
}

TEST(ConsoleScript, GodKeepsTheHealthThroughAFall) {
  // Dropped from 20 m onto the roof (about 16 m down): a fall that hurts.
  const std::string fall = "0.6 key Space up\n1.0 console setpos 6 20 14\n";
  const RunResult hurt = RunGame(fall, 4.0);
  // Same seed and same fall as the run above, with god switched on first. The heights must then
  // agree to within 0.01, which shows that god spares the health without changing the fall itself.
  const RunResult god = RunGame("0.5 console god\n" + fall, 4.0);
  ASSERT_EQ(hurt.status, 0);
  ASSERT_EQ(god.status, 0);
  EXPECT_LT(hurt.state["player"]["health"].get<float>(), 50.0f);
  EXPECT_FLOAT_EQ(god.state["player"]["health"].get<float>(), 100.0f);
  EXPECT_NEAR(god.state["player"]["position"]["y"].get<float>(), hurt.state["player"]["position"]["y"].get<float>(),
              0.01f);
}

TEST(ConsoleScript, TimescaleSlowsGameTimeAndABadLineDoesNot) {
  // Must be in place before the run starts, since it has to catch the errors logged during it.
  lb::LogCapture log;
  const RunResult run = RunGame("0 console timescale 0.5\n0.5 console timescale 20\n0.5 console nosuch\n", 2.0);
  ASSERT_EQ(run.status, 0);
  // Each bad line is one error and changes nothing.
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 2);
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "timescale: 20 is outside"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "unknown command \"nosuch\" (help lists them)"));
  // The first frame runs at full speed, the other 119 at half.
  EXPECT_NEAR(run.state["time"].get<double>(), (1.0 + 119.0 * 0.5) / 60.0, 0.01);
}

TEST(Trace, WritesTheDumpMembersOncePerIntervalAndAtTheEnd) {
  struct Case {
    double seconds;
    std::string every;
    size_t lines;
  };
  // The first line comes after one interval, not at the start. In 1.2 s at 0.5 there are lines at
  // 0.5 and 1.0 and one more at the end, so 3. In 3.0 s the sixth interval coincides with the end,
  // which is not written twice, so 6.
  for (const Case& c : {Case{3.0, "0.5", 6}, Case{1.2, "0.5", 3}, Case{2.0, "0.25", 8}}) {
    const std::string name = "trace-" + c.every + ".jsonl";
    const RunResult run =
        RunGame("", c.seconds, {"--scene", "Empty", "--trace-every", c.every, "--trace", "@/" + name});
    ASSERT_EQ(run.status, 0);
    std::ifstream in(run.folder + name);
    std::vector<lb::Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(lb::Json::parse(line, nullptr, false));
    ASSERT_EQ(lines.size(), c.lines) << c.seconds << " s every " << c.every;
    for (const lb::Json& line : lines) {
      ASSERT_TRUE(line.is_object());
      // Each member of the dump must be in the line, and the sizes must match, so together the
      // checks prove that both have the same set of names.
      for (const auto& [member, value] : run.state.items()) EXPECT_TRUE(line.contains(member)) << member;
      EXPECT_EQ(line.size(), run.state.size());
    }
    EXPECT_LT(lines.front()["frames"].get<int>(), lines.back()["frames"].get<int>());
    // The last line is written at the very end of the run, so its frame count equals the final
    // dump's.
    EXPECT_EQ(lines.back()["frames"], run.state["frames"]);
  }
}

TEST(Trace, AnUnwritablePathFailsBeforeTheRun) {
  const std::string folder = testing_support::ScratchFolder();
  const app::ParseResult parsed =
      app::ParseCommandLine({"--headless", "--scene", "Empty", "--frames", "10", "--dump", folder + "out.json",
                             "--trace", folder + "no/such/folder/trace.jsonl"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  // The trace folder does not exist, so the run must report failure; the absent dump then shows
  // that it stopped before doing any work.
  EXPECT_NE(app::RunHeadless(parsed.options), 0);
  EXPECT_FALSE(std::filesystem::exists(folder + "out.json"));  // the run never started
  // An interval of zero is turned down while the command line is parsed, before a run is
  // attempted.
  EXPECT_FALSE(app::ParseCommandLine({"--trace-every", "0"}).error.empty());
  EXPECT_NE(app::HelpText().find("--trace FILE"), std::string::npos);
}

}  // namespace
