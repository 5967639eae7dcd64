// The headless runner as bots and checks from outside use it: options, dump, exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Json.h"
#include "platform/storage/JsonFile.h"
#include "support/TestEngine.h"

namespace {

// Drives the command-line parser and the headless runner inside the test process, then judges a
// run by its status and by the JSON dump it leaves on disk. Parse turns an argument list into
// options, the runner takes those, and ReadJson loads the dump back for field checks. Scripts,
// dumps and the data folders named here sit under the scratch folder, and the run that needs a
// damaged asset works on a copy of the asset tree.
app::Options Parse(const std::vector<std::string>& args) {
  const app::ParseResult r = app::ParseCommandLine(args);
  EXPECT_TRUE(r.error.empty()) << r.error;
  return r.options;
}

// The file is read whole before parsing, so a missing dump reaches the parser as empty text, not
// as an open error.
lb::Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return lb::Json::parse(text.str());
}

TEST(CommandLine, RejectsBadValuesWithAMessage) {
  // Each entry is a whole command line that must fail by itself. The last pair, --frames with
  // --seconds, is refused because of the combination: each of the two is accepted alone elsewhere
  // in these tests.
  const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                     {"--frames", "-3"},
                                                     {"--frames", "ten"},
                                                     {"--seconds", "x"},
                                                     {"--frame-time", "0"},
                                                     {"--seed", "-1"},
                                                     {"--resolution", "12x"},
                                                     {"--bogus"},
                                                     {"--windowed", "--fullscreen"},
                                                     {"--frames", "2", "--seconds", "1"},
                                                     {"--screenshot", "a.png"}};
  for (const auto& args : bad) EXPECT_FALSE(app::ParseCommandLine(args).error.empty()) << args[0];
  const app::Options o = Parse({"--headless", "--frames", "5", "--seed", "9", "--resolution", "1280x720"});
  EXPECT_TRUE(o.headless);
  // Dereferencing frames and seed is valid only because the command line above sets both.
  EXPECT_EQ(*o.frames, 5);
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_EQ(o.width, 1280);
  EXPECT_NE(app::HelpText().find("--dump FILE"), std::string::npos);
}

TEST(HeadlessRunner, RunsTheFramesAndDumpsTheState) {
  const std::string dir = testing_support::ScratchFolder();
  const std::string dump = dir + "out.json";
  app::Options o =
      Parse({"--headless", "--frames", "600", "--scene", "Empty", "--data-dir", dir + "data", "--dump", dump});
  ASSERT_EQ(app::RunHeadless(o), 0);
  const lb::Json state = ReadJson(dump);
  // 600 frames at the default length make 10 s, so a frame is 1/60 s; the tolerance is a little
  // over one frame.
  EXPECT_NEAR(state["time"].get<float>(), 10.0f, 0.02f);
  EXPECT_EQ(state["frames"].get<int>(), 600);
  EXPECT_EQ(state["scene"].get<std::string>(), "Empty");
  // Only the type of the two counts is checked, so a run that logs something still passes.
  EXPECT_TRUE(state["log"]["errors"].is_number_integer());
  EXPECT_TRUE(state["log"]["warnings"].is_number_integer());

  // --seconds counts game time at the given frame length.
  o = Parse({"--headless", "--seconds", "2", "--frame-time", "0.05", "--scene", "Empty", "--dump", dump});
  ASSERT_EQ(app::RunHeadless(o), 0);
  // 2 s / 0.05 s = 40 frames. The dump path is the one used above, so 40 instead of 600 also shows
  // that the second run replaced the file.
  EXPECT_EQ(ReadJson(dump)["frames"].get<int>(), 40);
}

TEST(HeadlessRunner, FailsOnABadScriptAnUnknownSceneOrAnUnwritableDump) {
  const std::string dir = testing_support::ScratchFolder();
  { std::ofstream(dir + "bad.txt") << "0 axis Vertical 1\n0.5 tapp Pause\n"; }
  // The first line of this script is valid and the second is not, so one bad line must fail the
  // whole run.
  EXPECT_NE(app::RunHeadless(Parse({"--headless", "--frames", "1", "--script", dir + "bad.txt"})), 0);
  { std::ofstream(dir + "badkey.txt") << "0.6 key Spacebar up\n"; }
  // Here the line has the right shape and only the key name is unknown.
  EXPECT_NE(
      app::RunHeadless(Parse({"--headless", "--frames", "1", "--scene", "Empty", "--script", dir + "badkey.txt"})), 0);
  EXPECT_NE(app::RunHeadless(Parse({"--headless", "--frames", "1", "--scene", "NoSuchScene"})), 0);
  // Parse accepts this path, so the failure has to come from the run itself when it writes the
  // dump.
  EXPECT_NE(app::RunHeadless(
                Parse({"--headless", "--frames", "1", "--scene", "Empty", "--dump", dir + "missing-folder/out.json"})),
            0);
}

// A damaged input map whose parse error quotes a byte that is not UTF-8: the error line goes into
// the bot run's dump, which is written whole with U+FFFD in the byte's place (the library's own
// printing threw on it, and the run ended with no dump and exit 134).
TEST(HeadlessRunner, ADumpQuotingABrokenByteIsWrittenWithAReplacementCharacter) {
  const std::string dir = testing_support::ScratchFolder();
  // The whole tree is copied because the next step overwrites the input map, and the shipped one
  // must stay intact for other tests.
  std::filesystem::copy(lb::AssetPaths::Root(), dir + "assets", std::filesystem::copy_options::recursive);
  { std::ofstream(dir + "assets/input/InputMap.json", std::ios::binary) << "{\"inputMap\": [\"\xff\xfe\"]}"; }
  ::setenv("LASTBELL_ASSET_DIR", (dir + "assets").c_str(), 1);
  lb::LogCapture log;
  // The status is kept and asserted only after the variable is unset: a failing ASSERT returns at
  // once and would leave later tests in this process on the damaged assets.
  const int status = app::RunHeadless(
      Parse({"--headless", "--bot", "--seconds", "2", "--data-dir", dir + "data", "--dump", dir + "out.json"}));
  ::unsetenv("LASTBELL_ASSET_DIR");
  ASSERT_EQ(status, 0);
  std::string text, error;
  ASSERT_TRUE(lb::FileSystem::ReadAllText(dir + "out.json", text, error)) << error;
  // EF BF BD is U+FFFD in UTF-8.
  EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos) << "no U+FFFD in the dump";
  lb::Json dump;
  EXPECT_TRUE(lb::JsonFile::Parse(text, dump, error)) << error;
  // Column 16 is the first broken byte: the opening brace is column 1, the quoted name fills 2 to
  // 11, then come the colon, a space, the bracket and a quote at 15.
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "InputMap.json: line 1, column 16"));
}

}  // namespace
