// The difficulty table and the modes: a damaged table keeps the authored numbers piece by piece
// and says where, Normal is her numbers as written, a mode's numbers are in force in the school,
// Practice has no stalker, and --mode is checked on the command line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "content/SavedGameMode.h"
#include "game/Difficulty.h"
#include "game/GameChoice.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "support/TestEngine.h"

namespace {

using difficulty::Knob;

// One parse's outcome. The table and the report are kept together because a bad entry has to show
// in both: its knob stays empty in the table and its path appears in the report.
struct Read {
  difficulty::Table table;
  std::string report;
};

// Feeds `text` through the same ReadTable a file would go through, under the name difficulty.json.
// Text that does not parse leaves the table default-constructed. The report is taken last, because
// ReadTable's complaints about single entries reach the reader through its root.
Read ReadText(const std::string& text) {
  lb::DataReader reader = lb::DataReader::FromText(text, "difficulty.json");
  Read r;
  if (reader.ok()) r.table = difficulty::ReadTable(reader.Root());
  r.report = reader.TakeReport();
  return r;
}

// Each case holds one bad entry and nothing good, so the right result is a named problem and a
// table with no knob set.
TEST(DifficultyTable, ADamagedEntryIsNamedAndKeepsTheAuthoredValue) {
  struct Case {
    const char* text;
    const char* problem;  // expected in the report
  };
  // The cases run from a bad value (out of range, wrong type, a fraction for a count) through
  // unknown names to a wrong overall shape. Mode names are case-sensitive here: "hard" is refused,
  // although --mode accepts any case.
  const Case cases[] = {
      {R"({"modes":{"Hard":{"sightRange":500}}})", "modes.Hard.sightRange"},
      {R"({"modes":{"Hard":{"sightRange":"far"}}})", "modes.Hard.sightRange"},
      {R"({"modes":{"Hard":{"quickTimeTaps":2.5}}})", "modes.Hard.quickTimeTaps"},
      {R"({"modes":{"Hard":{"sightRnage":50}}})", "sightRnage: is no knob"},
      {R"({"modes":{"Normal":{"sightRange":50}}})", "Normal is her numbers as written"},
      {R"({"modes":{"Insane":{"sightRange":50}}})", "Insane: is no mode"},
      {R"({"modes":{"hard":{"sightRange":50}}})", "hard: is no mode"},
      {R"({"modes":[]})", "modes"},
      {R"({"mode":{}})", "modes"},
      {R"([1, 2])", "no object"},
  };
  for (const Case& c : cases) {
    const Read r = ReadText(c.text);
    EXPECT_NE(r.report.find(c.problem), std::string::npos) << c.text << " -> " << r.report;
    // An empty knob means the authored number stays in force, so nothing may be set in any mode,
    // not just in the one the text names.
    for (const auto& mode : r.table.modes)
      for (const auto& value : mode.set) EXPECT_FALSE(value) << c.text;
    // Whether a mode has a stalker does not depend on the text being readable: even for `[1, 2]`
    // Practice stays without her and Hard keeps her.
    EXPECT_FALSE(r.table.of(GameMode::Practice).stalker) << c.text;
    EXPECT_TRUE(r.table.of(GameMode::Hard).stalker) << c.text;
  }
  // Good knobs beside a bad one are kept.
  const Read mixed = ReadText(R"({"modes":{"Easy":{"sightRange":20,"runSpeed":-3,"quickTimeTaps":4}}})");
  EXPECT_EQ(mixed.table.of(GameMode::Easy)[Knob::SightRange], 20.0f);
  // -3 is refused on its own: the knob before it (20) and the one after it (4) still come through,
  // so reading goes on past a bad entry.
  EXPECT_FALSE(mixed.table.of(GameMode::Easy)[Knob::RunSpeed]);
  EXPECT_EQ(mixed.table.of(GameMode::Easy)[Knob::QuickTimeTaps], 4.0f);
  EXPECT_NE(mixed.report.find("modes.Easy.runSpeed"), std::string::npos) << mixed.report;
}

TEST(DifficultyTable, TheShippedTableReadsCleanAndLeavesNormalAsWritten) {
  // The capture has to exist before the load, or the load's messages would be missed.
  lb::LogCapture log;
  const difficulty::Table table = difficulty::LoadTable();
  EXPECT_EQ(log.Count(lb::LogLevel::Warning) + log.Count(lb::LogLevel::Error), 0);
  for (const auto& value : table.of(GameMode::Normal).set) EXPECT_FALSE(value);
  EXPECT_FALSE(table.of(GameMode::Practice).stalker);
  for (GameMode m : {GameMode::Easy, GameMode::Hard, GameMode::Nightmare}) {
    EXPECT_TRUE(table.of(m).stalker);
    // The comparisons below dereference this knob, so it has to be set in these three modes.
    // Normal is left out of the ordering because it sets no knobs.
    EXPECT_TRUE(table.of(m)[Knob::SightRange]) << difficulty::ModeName(m);
  }
  // The harder the mode, the farther she sees.
  EXPECT_LT(*table.of(GameMode::Easy)[Knob::SightRange], *table.of(GameMode::Hard)[Knob::SightRange]);
  EXPECT_LT(*table.of(GameMode::Hard)[Knob::SightRange], *table.of(GameMode::Nightmare)[Knob::SightRange]);
}

TEST(DifficultyTable, AMissingTableLeavesEveryModeAtHerWrittenNumbers) {
  lb::LogCapture log;
  // Nothing has been written under this name in the scratch folder, so the load fails, logs an
  // error and still returns a usable table.
  const difficulty::Table table = difficulty::LoadTableFile(testing_support::ScratchFolder() + "/none.json");
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "Difficulty table"));
  for (const auto& mode : table.modes)
    for (const auto& value : mode.set) EXPECT_FALSE(value);
  EXPECT_FALSE(table.of(GameMode::Practice).stalker);
}

TEST(GameModes, ModeNamesOnTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* mode;  // the parsed mode, or null for an error
  };
  // Case is ignored and the parsed mode is the proper spelling: "nightmare" comes out as
  // "Nightmare". An unknown name, an empty one and a missing value all end in the error that lists
  // the modes.
  const Case cases[] = {
      {{"--mode", "Hard"}, "Hard"},
      {{"--mode", "nightmare"}, "Nightmare"},
      {{"--mode", "PRACTICE"}, "Practice"},
      {{"--mode", "Insane"}, nullptr},
      {{"--mode", ""}, nullptr},
      {{"--mode"}, nullptr},
  };
  for (const Case& c : cases) {
    const app::ParseResult r = app::ParseCommandLine(c.args);
    if (c.mode) {
      EXPECT_TRUE(r.error.empty()) << r.error;
      EXPECT_EQ(r.options.mode, c.mode);
    } else {
      EXPECT_NE(r.error.find("Practice, Easy, Normal, Hard, Nightmare"), std::string::npos) << r.error;
    }
  }
  EXPECT_NE(app::HelpText().find("--mode NAME"), std::string::npos);
  // The day's seed on the command line is the New game screen's: the date, all day long.
  const app::ParseResult day = app::ParseCommandLine({"--seed", "day"});
  ASSERT_TRUE(day.error.empty()) << day.error;
  EXPECT_EQ(day.options.seed, GameChoice::DaySeed(std::time(nullptr)));
  EXPECT_EQ(app::ParseCommandLine({"--seed", "day"}).options.seed, day.options.seed);
  // A word that merely begins with "day" is not taken for it.
  EXPECT_NE(app::ParseCommandLine({"--seed", "days"}).error.find("--seed needs"), std::string::npos);
}

// A headless school of `seconds` in `mode` (empty: no --mode) in the data folder `data` (empty: a
// new one), fed `script` when one is given; its dump.
lb::Json RunSchool(const std::string& mode, unsigned seed = 3, std::string data = "", const std::string& script = "",
                   int seconds = 4) {
  if (data.empty()) data = testing_support::ScratchFolder();
  // The dump lies in the data folder, so a second run in the same folder overwrites the first
  // one's; the caller already holds the first as parsed Json.
  const std::string dump = data + "/dump.json";
  std::vector<std::string> args = {
      "--headless", "--seconds", std::to_string(seconds), "--seed", std::to_string(seed), "--data-dir", data,
      "--dump",     dump};
  // An empty mode must leave the flag out altogether, since `--mode ""` is a parse error.
  if (!mode.empty()) args.insert(args.end(), {"--mode", mode});
  if (!script.empty()) args.insert(args.end(), {"--script", script});
  const app::ParseResult run = app::ParseCommandLine(args);
  // EXPECT rather than ASSERT, because gtest's fatal checks only work in functions returning void.
  EXPECT_TRUE(run.error.empty()) << run.error;
  EXPECT_EQ(app::RunHeadless(run.options), 0);
  lb::DataReader reader(dump);
  return reader.ok() ? reader.document() : lb::Json();
}

TEST(GameModes, NormalIsTheGameWithoutAModeAndAModesNumbersAreInForce) {
  lb::LogCapture log;
  lb::Json plain = RunSchool("");
  lb::Json normal = RunSchool("Normal");
  ASSERT_TRUE(plain.contains("stalker"));
  // Her step's wall-clock cost is the machine's, not the game's.
  plain["stalker"].erase("stepMicros");
  normal["stalker"].erase("stepMicros");
  EXPECT_EQ(plain["stalker"], normal["stalker"]);
  EXPECT_EQ(plain["director"], normal["director"]);
  EXPECT_EQ(plain["mode"], normal["mode"]);
  EXPECT_EQ(normal["mode"]["name"], "Normal");
  EXPECT_TRUE(normal["mode"]["changed"].empty());

  const lb::Json hard = RunSchool("Hard");
  const difficulty::Table table = difficulty::LoadTable();
  EXPECT_EQ(hard["mode"]["name"], "Hard");
  // Both runs use the default seed 3, so only the mode differs between them.
  EXPECT_EQ(hard["director"], plain["director"]) << "a mode lays out the same school for the same seed";
  int changed = 0;
  // Walks every knob, not just those Hard sets: a set knob must show the table's number in the
  // dump, an unset one must equal Normal's.
  for (const difficulty::KnobInfo& k : difficulty::Knobs()) {
    const auto& v = table.of(GameMode::Hard)[k.knob];
    const lb::Json& inForce = hard["mode"]["values"][k.name];
    ASSERT_TRUE(inForce.is_number()) << k.name;
    if (v) {
      ++changed;
      // The tolerance absorbs the rounding between the table's value and the number read back from
      // the dump.
      EXPECT_NEAR(inForce.get<double>(), *v, 1e-4) << k.name;
    } else {
      EXPECT_EQ(inForce, normal["mode"]["values"][k.name]) << k.name << " keeps the authored value";
    }
  }
  // Keeps the loop from passing on a nearly empty Hard entry, where almost every knob would take
  // the else branch.
  EXPECT_GT(changed, 5);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
}

TEST(GameModes, PracticeIsTheSchoolWithoutHer) {
  lb::LogCapture log;
  const lb::Json practice = RunSchool("Practice");
  EXPECT_FALSE(practice.contains("stalker"));
  EXPECT_EQ(practice["mode"]["name"], "Practice");
  EXPECT_FALSE(practice["mode"]["stalker"].get<bool>());
  EXPECT_EQ(practice["director"]["lockedRooms"].size(), 4u) << "her doors, keys and puzzles are all there";
  EXPECT_EQ(practice["director"]["keys"].size(), 4u);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
}

TEST(GameModes, ASaveLoadsInItsOwnMode) {
  lb::LogCapture log;
  const std::string data = testing_support::ScratchFolder();
  const std::string save = data + "/save.txt";
  // The temporary stream closes at the end of the statement, so the script is on disk before the
  // run reads it. Each script line is a time in seconds, then the command: the save happens at 2.0
  // in a run of 4.
  std::ofstream(save) << "2.0 console save\n";
  const lb::Json played = RunSchool("Hard", 9, data, save);
  ASSERT_EQ(played["mode"]["name"], "Hard");
  const std::string script = data + "/load.txt";
  std::ofstream(script) << "1.0 console load Save0.sav\n";
  // Shares the first run's data folder so that Save0.sav is found, but passes no mode and another
  // seed (4). Whatever matches the first run must therefore come from the save. The longer run
  // leaves the load time to finish before the dump.
  const lb::Json loaded = RunSchool("", 4, data, script, 20);
  EXPECT_EQ(loaded["mode"]["name"], "Hard") << "a headless run is Normal unless its save says otherwise";
  EXPECT_EQ(loaded["mode"]["seed"], 9);
  EXPECT_EQ(loaded["mode"]["values"], played["mode"]["values"]);
  EXPECT_EQ(loaded["director"]["lockedRooms"], played["director"]["lockedRooms"]);

  // A save without a mode (written before saves kept one) or with a damaged one is a new game's.
  for (const char* text : {R"({})", R"({"mode":"Hard"})", R"({"mode":{"name":"Insane","seed":1}})",
                           R"({"mode":{"name":"Hard","seed":-1}})", R"({"mode":{"name":"Hard","seed":1e12}})"})
    EXPECT_FALSE(content::ReadSavedMode(lb::Json::parse(text))) << text;
  // 4294967295 is the largest 32-bit unsigned seed and must come back unchanged, while -1 and 1e12
  // above fall outside that range and void the whole saved mode.
  const auto easy = content::ReadSavedMode(lb::Json::parse(R"({"mode":{"name":"Easy","seed":4294967295}})"));
  ASSERT_TRUE(easy);
  EXPECT_EQ(easy->mode, GameMode::Easy);
  EXPECT_EQ(easy->seed, 4294967295u);
}

}  // namespace
