// The guarded reader of data files: what it refuses to read (and how it says so), typed reads that
// give the default for a wrong or out-of-range value, and problems that cannot flood the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/FileSystem.h"
#include "support/TestEngine.h"

namespace {

using lb::DataNode;
using lb::DataReader;
using lb::LogLevel;

// Each file a hostile or broken disk can put in a data file's place is refused with one error line
// naming the file and why, at once: a pipe with no writer and an endless device are not waited on
// or read from.
TEST(DataReader, RefusesWhatIsNotASmallWellFormedFileWithOneLine) {
  const std::string folder = testing_support::ScratchFolder();
  std::string error;
  ASSERT_EQ(::mkfifo((folder + "pipe.json").c_str(), 0600), 0);
  ASSERT_TRUE(lb::FileSystem::CreateFolders(folder + "folder.json"));
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "big.json", std::string(2000, ' ') + "[]", error));
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "nul.json", std::string("{\"a\": 1}\0{", 10), error));
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "deep.json", std::string(200, '[') + std::string(200, ']'), error));
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "cut.json", "{\"clips\": [{\"name\": \"Door", error));
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {folder + "none.json", "no such file"},
      {folder + "pipe.json", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {folder + "folder.json", "is a folder"},
      {folder + "big.json", "is more than 1000 bytes"},
      {folder + "nul.json", "line 1, column 9: a NUL byte"},
      {folder + "deep.json", "nested deeper than 64 levels"},
      {folder + "cut.json", "line 1, column 26: syntax error"},
  };
  for (const Case& c : cases) {
    lb::LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    {
      DataReader reader(c.path, "Test table", 1000);
      EXPECT_FALSE(reader.ok()) << c.path;
      EXPECT_TRUE(reader.document().is_null()) << c.path;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.path;
    const auto lines = log.Entries();
    ASSERT_EQ(lines.size(), 1u) << c.path;
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text.rfind("Test table " + c.path + ": ", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find(c.why), std::string::npos) << lines[0].text;
  }
}

// A value of the wrong type or out of range is one problem naming the member and what was found,
// and the read gives the default: no conversion of a number that does not fit is ever made.
TEST(DataReader, TypedReadsGiveTheDefaultForAWrongValueAndSayWhy) {
  DataReader reader = DataReader::FromText(R"({
      "loop": "yes", "looped": true, "name": 5, "band": "x", "rate": 1e10, "seed": -1, "huge": 1e20,
      "wide": 2147483648, "delay": 1e30, "voices": 2.5, "whole": 3.0, "text": "Door", "empty": "",
      "gain": 0.5, "list": [1, "two", 3], "filter": 7})",
                                           "recipes.json");
  ASSERT_TRUE(reader.ok());
  const DataNode root = reader.Root();
  EXPECT_FALSE(root.Bool("loop", false));
  EXPECT_TRUE(root.Bool("looped", false));
  EXPECT_EQ(root.Text("name", "fallback"), "fallback");
  EXPECT_TRUE(root.Bool("band", true));
  EXPECT_EQ(root.Int("rate", 22050, 8000, 96000), 22050);
  EXPECT_EQ(root.Int("seed", 1, 0, std::numeric_limits<int>::max()), 1);
  EXPECT_EQ(root.Int("huge", 1, 0, std::numeric_limits<int>::max()), 1);
  EXPECT_EQ(root.Int("wide", 7), 7);
  EXPECT_EQ(root.Float("delay", 0.0f, 0.0f, 60.0f), 0.0f);
  EXPECT_EQ(root.Int("voices", 1, 1, 8), 1);
  EXPECT_EQ(root.Int("whole", 1, 1, 8), 3);
  EXPECT_EQ(root.Text("text", ""), "Door");
  EXPECT_EQ(root.Text("empty", "x", DataNode::Need::Optional, 64, true), "x");
  EXPECT_EQ(root.Float("gain", 1.0f, 0.0f, 1.0f), 0.5f);
  EXPECT_EQ(root.Floats("list"), (std::vector<float>{1.0f, 3.0f}));
  EXPECT_FALSE(root.Object("filter").IsObject());
  EXPECT_EQ(root.Float("absent", 0.25f), 0.25f);
  EXPECT_EQ(root.Text("needed", "d", DataNode::Need::Required), "d");

  const std::vector<std::string> expected = {
      R"(recipes.json: loop: expected true or false, got "yes")",
      "recipes.json: name: expected a text of at most 4096 bytes, got 5",
      R"(recipes.json: band: expected true or false, got "x")",
      "recipes.json: rate: expected a whole number from 8000 to 96000, got 1e+10",
      "recipes.json: seed: expected a whole number from 0 to 2147483647, got -1",
      "recipes.json: huge: expected a whole number from 0 to 2147483647, got 1e+20",
      "recipes.json: wide: expected a whole number from -2147483648 to 2147483647, got 2147483648",
      "recipes.json: delay: expected a number from 0 to 60, got 1e+30",
      "recipes.json: voices: expected a whole number from 1 to 8, got 2.5",
      R"(recipes.json: empty: expected a text of 1 to 64 bytes, got "")",
      R"(recipes.json: list[1]: expected a number, got "two")",
      "recipes.json: filter: expected an object, got 7",
      "recipes.json: needed: missing",
  };
  // kMaxLines caps what is shown; the first seven stand, the rest are counted.
  const std::vector<std::string> lines = reader.problems().Lines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(lb::DataProblems::kMaxLines));
  for (int i = 0; i < lb::DataProblems::kMaxLines - 1; ++i) EXPECT_EQ(lines[i], expected[i]);
  EXPECT_EQ(lines.back(), "recipes.json: 6 more problems");
  EXPECT_EQ(reader.problems().count(), static_cast<int>(expected.size()));
  lb::LogCapture log;
  reader.Finish();
  EXPECT_EQ(log.Count(LogLevel::Error), lb::DataProblems::kMaxLines);
  EXPECT_TRUE(reader.problems().empty()) << "logged once";
}

// The same problem in every element of a list is one line, with the first member and a count;
// problems read apart (on worker threads) keep what became of their piece.
TEST(DataReader, ARepeatedProblemIsOneLineAndPartsKeepTheirNote) {
  std::string text = R"({"clips": [)";
  for (int i = 0; i < 199; ++i) text += std::string(i ? "," : "") + R"({"gain": "loud"})";
  text += "]}";
  lb::LogCapture log;
  DataReader reader = DataReader::FromText(text, "clips.json");
  ASSERT_TRUE(reader.ok());
  const std::size_t count =
      reader.Root().Elements("clips", [](const DataNode& clip) { EXPECT_EQ(clip.Float("gain", 1.0f), 1.0f); });
  EXPECT_EQ(count, 199u);
  lb::DataProblems part;
  DataNode(reader.document()["clips"][3], "clips[3]", part).Problem("layers", "missing");
  reader.problems().Merge(part, "; clip \"Slam\" stays silent");
  EXPECT_EQ(
      reader.problems().Lines(),
      (std::vector<std::string>{R"(clips.json: clips[0].gain: expected a number, got "loud" (and at 198 more like it))",
                                R"(clips.json: clips[3].layers: missing; clip "Slam" stays silent)"}));
}

}  // namespace
