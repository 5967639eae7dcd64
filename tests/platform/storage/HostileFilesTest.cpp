// Hostile or damaged files: the JSON reader's limits and error positions, numbers beyond the float
// range, big objects, preferences that cannot be read, strict Base64, file reads that must not
// swallow the memory, and temporary files left by killed saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Cipher.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestEngine.h"

namespace {

using lb::Json;
using lb::JsonFile;
using namespace std::string_literals;

// Damaged, oversized or oddly placed input is fed to the JSON reader, the stored preferences, the
// Base64 decoder and the file helpers, and the tests check that each fails with a precise message
// or keeps what can be kept. Repeat and ObjectText build the large texts, and output variables are
// filled beforehand so that a failed call that changes them is noticed. The preference tests share
// static state in PlayerPrefs and AppFolders, so their fixture points the data folder at a scratch
// folder and reloads before and after each test. The file is read at the first access after a
// reload, which is why a test writes it first and then asks for a value.
std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// {"k0": 0, "k1": 1, ...}
std::string ObjectText(int members) {
  std::string text = "{";
  // The comma goes before each member but the first, so no trailing comma is left and a count of 0
  // gives "{}".
  for (int i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

TEST(JsonFile, RefusesTextBeyondItsLimitsNamingWhere) {
  struct Case {
    std::string text;
    const char* message;  // the error starts with this; empty: the text is accepted
  };
  const int depth = JsonFile::MaxDepth;
  const std::size_t entries = JsonFile::MaxEntries;
  const Case cases[] = {
      {Repeat("[", depth) + Repeat("]", depth), ""},
      {"{\"a\":\n" + Repeat("[", depth) + Repeat("]", depth) + "}", "line 2, column 64: nested deeper than 64"},
      {"[" + Repeat("0,", entries - 1) + "0]", ""},
      {"[" + Repeat("0,", entries) + "0]", "line 1, column 524289: more than 262144 members"},
      {Repeat(" ", JsonFile::MaxBytes) + "1", "line 1, column 1: the text is 8388609 bytes"},
      // Beyond even the reader's widest number type: an error, at the right place.
      {"{\n\"a\": 1,\n\"b\": 2,\n\n\"x\": 1e5000}", "line 5, column 6: number overflow"},
      {"{\n\n\n\n  \"x\": tru }", "line 5, column 11: syntax error"},
      {"[1, \0 2]"s, "line 1, column 5: a NUL byte"},
      // The library alone would end the text at the NUL and accept the object before it.
      {"{\"a\": 1}\0{\"b\": 2}"s, "line 1, column 9: a NUL byte"},
  };
  for (const Case& c : cases) {
    Json out = "untouched";
    std::string error;
    const bool ok = JsonFile::Parse(c.text, out, error);
    const std::string shown = c.text.substr(0, 40);
    if (*c.message == '\0') {
      EXPECT_TRUE(ok) << shown << ": " << error;
      continue;
    }
    EXPECT_FALSE(ok) << shown;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << shown << " gave: " << error;
    EXPECT_EQ(out, "untouched");
  }
}

TEST(JsonFile, NumbersBeyondTheFloatRangeReadAsTheNearestFloat) {
  Json doc;
  std::string error;
  // None of the out-of-range numbers may fail the whole document; the limiting happens when a
  // value is read as a float.
  ASSERT_TRUE(JsonFile::Parse(R"({"big": 1e39, "low": -3.5e38, "tiny": 1e-50, "huge": 1e400, "sub": 1e-40,
                                  "plain": 0.1, "wide": 100000000000000000000})",
                              doc, error))
      << error;
  EXPECT_EQ(doc["big"].get<float>(), std::numeric_limits<float>::max());
  EXPECT_EQ(doc["low"].get<float>(), std::numeric_limits<float>::lowest());
  // 1e400 is beyond a double as well, so it must not turn into infinity or an error on the way to
  // the largest float.
  EXPECT_EQ(doc["huge"].get<float>(), std::numeric_limits<float>::max());
  // 1e-50 lies far below the smallest subnormal float, about 1.4e-45, so the nearest float is
  // zero.
  EXPECT_EQ(doc["tiny"].get<float>(), 0.0f);
  EXPECT_EQ(doc["sub"].get<float>(), 1e-40f) << "subnormal floats are kept";
  EXPECT_EQ(doc["plain"].get<float>(), 0.1f);
  // 100000000000000000000 is 10^20, and an unsigned 64-bit integer ends near 1.8 * 10^19.
  EXPECT_TRUE(doc["wide"].is_number_float()) << "an integer beyond 64 bits reads as a float";
}

TEST(JsonObjects, BigObjectsKeepTheirOrderAndFindEveryMember) {
  Json doc;
  std::string error;
  ASSERT_TRUE(JsonFile::Parse(ObjectText(5000), doc, error)) << error;
  ASSERT_EQ(doc.size(), 5000u);
  int expected = 0;
  for (const auto& item : doc.items()) {
    ASSERT_EQ(item.key(), "k" + std::to_string(expected));
    // The counter moves on here, after the key check above has used it; the macro evaluates its
    // arguments once.
    ASSERT_EQ(item.value().get<int>(), expected++);
  }
  // Lookup by name is a different path from the walk above, so it is checked separately, on every
  // seventh member.
  for (int i = 0; i < 5000; i += 7) ASSERT_EQ(doc.at("k" + std::to_string(i)).get<int>(), i);
  // The last member is k4999, so this name is one past the end.
  EXPECT_FALSE(doc.contains("k5000"));

  // A member named twice keeps its first place and its last value.
  ASSERT_TRUE(JsonFile::Parse(R"({"a": 1, "b": 2, "a": 3})", doc, error));
  EXPECT_EQ(JsonFile::Compact(doc), R"({"a":3,"b":2})");

  // Changes after reading: erasing from the middle, copying, adding and clearing keep lookups right.
  ASSERT_TRUE(JsonFile::Parse(ObjectText(100), doc, error));
  doc.erase("k10");
  // Erasing by iterator must keep lookups right just as erasing by key does above.
  doc.erase(doc.find("k50"));
  Json copy = doc;
  copy["new"] = true;
  // 100 members less two erased are 98; the copy has one more, and the original must not see it.
  EXPECT_EQ(copy.size(), 99u);
  EXPECT_EQ(doc.size(), 98u);
  EXPECT_FALSE(doc.contains("k10") || doc.contains("k50") || doc.contains("new"));
  for (int i = 0; i < 100; ++i) {
    // The two erased names are no longer in the copy, so there is no value to compare.
    if (i == 10 || i == 50) continue;
    ASSERT_EQ(copy["k" + std::to_string(i)].get<int>(), i);
  }
  // k0 to k9 fill places 0 to 9, and with k10 gone the next member moves up to place 10.
  EXPECT_EQ(std::next(doc.begin(), 10).key(), "k11");
  EXPECT_EQ(std::prev(copy.end()).key(), "new");
  copy.clear();
  // A lookup that still remembered the members from before clear would find k1 here, or give a
  // wrong place for it once it is added again.
  EXPECT_FALSE(copy.contains("k1"));
  copy["k1"] = 5;
  EXPECT_EQ(copy.at("k1").get<int>(), 5);
}

// Reading an object of n members grows with n, not n squared: 80,000 members took 11.9 s when
// every new member was compared with all before it, and take about 30 ms now. The bound leaves
// room for a sanitizer and a slow, busy machine, and none for the quadratic reader.
TEST(JsonObjects, EightyThousandMembersReadInLinearTime) {
  const std::string text = ObjectText(80000);
  Json doc;
  std::string error;
  // The clock starts after the text is built, so only the parse is measured. A steady clock cannot
  // jump when the system time is set.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(JsonFile::Parse(text, doc, error)) << error;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(doc.size(), 80000u);
  EXPECT_LT(seconds, 2.0);
}

class HostilePrefsTest : public ::testing::Test {
 protected:
  // The override has to come before the reload, or the next access could read preferences from
  // another folder.
  void SetUp() override {
    folder = testing_support::ScratchFolder();
    lb::AppFolders::SetDataFolderOverride(folder);
    lb::PlayerPrefs::ReloadForTests();
  }
  // The store outlives the fixture, so it is reloaded again to keep this test's values from
  // reaching the next one.
  void TearDown() override {
    lb::AppFolders::SetDataFolderOverride("");
    lb::PlayerPrefs::ReloadForTests();
  }
  void Write(const std::string& name, const std::string& text) {
    std::string error;
    // ASSERT_TRUE leaves just this helper on failure; the calling test goes on.
    ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + name, text, error)) << error;
  }
  std::string Read(const std::string& name) {
    std::string text, error;
    // This has to be an EXPECT, since the ASSERT macros return without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(lb::FileSystem::ReadAllText(folder + name, text, error)) << error;
    return text;
  }
  std::string folder;
};

TEST_F(HostilePrefsTest, AFloatOutOfRangeCostsNoOtherPreference) {
  Write("prefs.json",
        "{\n  \"LevelToLoad\": \"Level1\",\n  \"LoadSaveName\": \"slot2\",\n  \"LoadGame\": 1,\n  \"x\": 1e39,\n"
        "  \"mouseSensitive\": 0.25\n}\n");
  // The capture starts before the first read, because that read loads the file and would log any
  // complaint.
  lb::LogCapture log;
  EXPECT_EQ(lb::PlayerPrefs::GetString("LevelToLoad"), "Level1");
  EXPECT_EQ(lb::PlayerPrefs::GetString("LoadSaveName"), "slot2");
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame"), 1);
  EXPECT_EQ(lb::PlayerPrefs::GetFloat("x"), std::numeric_limits<float>::max());
  EXPECT_EQ(lb::PlayerPrefs::GetFloat("mouseSensitive"), 0.25f);
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
}

TEST_F(HostilePrefsTest, AnUnreadableFileIsMovedAsideBeforeTheNextSave) {
  const std::string first = "{\n  \"LevelToLoad\": \"Level1\",\n\n\n  \"LoadGame\": 1,,\n}";
  Write("prefs.json", first);
  {
    lb::LogCapture log;
    EXPECT_FALSE(lb::PlayerPrefs::HasKey("LevelToLoad"));
    ASSERT_EQ(log.Count(lb::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "line 5, column 17")) << "the error points at the fault";
  }
  lb::PlayerPrefs::SetFloat("mouseSensitive", 0.5f);
  ASSERT_TRUE(lb::PlayerPrefs::SaveIfChanged());
  EXPECT_EQ(Read("prefs.json.bad"), first);
  lb::PlayerPrefs::ReloadForTests();
  EXPECT_EQ(lb::PlayerPrefs::GetFloat("mouseSensitive"), 0.5f);

  // Only the last unreadable file is kept; a readable file is never moved.
  Write("prefs.json", "[\"second\"]");
  lb::PlayerPrefs::ReloadForTests();
  {
    lb::LogCapture log;  // read at the first use
    lb::PlayerPrefs::SetInt("LoadGame", 2);
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, "expected an object, got array"));
  }
  ASSERT_TRUE(lb::PlayerPrefs::Save());
  EXPECT_EQ(Read("prefs.json.bad"), "[\"second\"]");
  lb::PlayerPrefs::SetInt("LoadGame", 3);
  ASSERT_TRUE(lb::PlayerPrefs::Save());
  EXPECT_EQ(Read("prefs.json.bad"), "[\"second\"]");
  lb::PlayerPrefs::ReloadForTests();
  EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame"), 3);
}

// A folder or a pipe where the preferences file should be is said to be what it is (it was taken
// for no file at all), the store starts empty, and the next save puts it aside and writes a file.
TEST_F(HostilePrefsTest, AFolderOrAPipeInTheFilesPlaceIsReportedAsSuchAndPutAside) {
  for (const bool pipe : {false, true}) {
    std::filesystem::remove_all(folder + "prefs.json");
    std::filesystem::remove_all(folder + "prefs.json.bad");
    if (pipe)
      ASSERT_EQ(::mkfifo((folder + "prefs.json").c_str(), 0600), 0);
    else
      std::filesystem::create_directories(folder + "prefs.json");
    lb::PlayerPrefs::ReloadForTests();
    lb::LogCapture log;
    EXPECT_FALSE(lb::PlayerPrefs::HasKey("LoadGame"));
    ASSERT_EQ(log.Count(lb::LogLevel::Error), 1) << pipe;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Error, pipe ? "is not a regular file" : "is a folder")) << pipe;
    lb::PlayerPrefs::SetInt("LoadGame", 4);
    ASSERT_TRUE(lb::PlayerPrefs::Save()) << pipe;
    lb::PlayerPrefs::ReloadForTests();
    EXPECT_EQ(lb::PlayerPrefs::GetInt("LoadGame"), 4) << pipe;
  }
}

TEST_F(HostilePrefsTest, EightyThousandKeysLoadAndSaveWhole) {
  Write("prefs.json", ObjectText(80000));
  const auto start = std::chrono::steady_clock::now();
  // The first read pays for loading the file, so the measured time covers the load, one change and
  // the save.
  EXPECT_EQ(lb::PlayerPrefs::GetInt("k79999"), 79999);
  lb::PlayerPrefs::SetInt("k80000", 80000);
  ASSERT_TRUE(lb::PlayerPrefs::Save());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  lb::PlayerPrefs::ReloadForTests();
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(lb::PlayerPrefs::GetInt("k0", -1), 0);
  EXPECT_EQ(lb::PlayerPrefs::GetInt("k80000"), 80000);
  // Generous even under a sanitizer; the quadratic reader needed 11.9 s for the load alone.
  EXPECT_LT(seconds, 5.0);
}

TEST(Base64, OnlyTheCanonicalTextOfEachByteStringDecodes) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The refused texts each break one rule: set bits that no byte uses, data after the padding, a
  // single character before it, a length that is no multiple of four, or a space inside.
  const Case cases[] = {{"QQ==", true},  {"QUI=", true},   {"QUJD", true},  {"", true},
                        {"QQ1=", false}, {"QR==", false},  {"QUJ=", false}, {"QQ=A", false},
                        {"Q===", false}, {"QUJD=", false}, {"QU D", false}, {"QUI", false}};
  for (const Case& c : cases) {
    // The leftover byte would show in the encoded text below if decoding appended to the vector
    // instead of replacing it.
    std::vector<std::uint8_t> bytes{7};
    std::string error;
    EXPECT_EQ(lb::Cipher::Base64Decode(c.text, bytes, error), c.valid) << c.text << " " << error;
    if (c.valid) {
      EXPECT_EQ(lb::Cipher::Base64Encode(bytes), c.text);
    }
  }
  // Of the 4,096 texts "XY==", exactly one per byte value decodes.
  int decodable = 0;
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      std::vector<std::uint8_t> bytes;
      std::string error;
      // The bool adds 1 for each accepted text.
      decodable += lb::Cipher::Base64Decode(std::string{alphabet[a], alphabet[b], '=', '='}, bytes, error);
    }
  }
  // Two characters carry 12 bits and one byte needs 8, so the 4 spare bits must be zero: 4096 / 16
  // = 256.
  EXPECT_EQ(decodable, 256);
}

TEST(FileSystem, ReadsRefuseFoldersDevicesAndFilesOverTheLimit) {
  const std::string folder = testing_support::ScratchFolder();
  std::string error, text = "untouched";
  ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + "ten.txt", "0123456789", error));
  struct Case {
    std::string path;
    std::size_t limit;
    const char* why;
  };
  const Case cases[] = {{folder, 100, "is a folder"},
                        {"/dev/zero", 100, "not a regular file"},
                        {folder + "ten.txt", 9, "more than 9 bytes"},
                        {folder + "none.txt", 100, "no such file"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(lb::FileSystem::ReadAllText(c.path, text, error, c.limit)) << c.path;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(text, "untouched");
  }
  ASSERT_TRUE(lb::FileSystem::ReadAllText(folder + "ten.txt", text, error, 10)) << error;
  EXPECT_EQ(text, "0123456789");
}

TEST(FileSystem, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
  EXPECT_EQ(lb::FileSystem::TempFileOwner("prefs.json.tmp.1234.7"), 1234);
  // These names each miss part of the form name.tmp.process.number: no text before .tmp, a process
  // number that is empty or not all digits, or no number at the end. Zero means that no process
  // owns the file.
  for (const char* other : {"prefs.json", "a.tmp.12x.1", ".tmp.5.1", "a.tmp..1", "a.tmp.5.", "a.tmp.5", "x.tmp.txt"})
    EXPECT_EQ(lb::FileSystem::TempFileOwner(other), 0) << other;

  // A process that is surely gone: a child that has exited and been reaped.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit ends the child at once, without running the parent's exit handlers or flushing its
  // copied output buffers a second time.
  if (child == 0) ::_exit(0);
  // Until it is reaped, an exited child still holds its process number and would look alive.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child), self = std::to_string(::getpid());

  const std::string folder = testing_support::ScratchFolder();
  ASSERT_TRUE(lb::FileSystem::CreateFolders(folder + "Data"));
  // Two files belong to the dead process, one of them in a subfolder, and the third carries this
  // process's own number.
  const std::vector<std::string> stale = {"prefs.json.tmp." + dead + ".1", "Data/GameConfig.cfg.tmp." + dead + ".2",
                                          "save.json.tmp." + self + ".3"};
  // The file with this process's number is fresh, so it could belong to a save still running and
  // must stay.
  const std::vector<std::string> kept = {"prefs.json", "prefs.json.tmp." + self + ".4", "notes.tmp.txt"};
  std::string error;
  for (const auto& name : stale) ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + name, "x", error)) << error;
  for (const auto& name : kept) ASSERT_TRUE(lb::FileSystem::WriteAllText(folder + name, "x", error)) << error;
  // This process's own file counts as stale once it is older than a minute.
  std::filesystem::last_write_time(folder + stale[2],
                                   std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));

  lb::AppFolders::SetDataFolderOverride(folder);
  lb::LogCapture log;
  // EnsureExist does the sweep, so the override and the capture have to be in place before it.
  EXPECT_TRUE(lb::AppFolders::EnsureExist());
  lb::AppFolders::SetDataFolderOverride("");
  for (const auto& name : stale) EXPECT_FALSE(lb::FileSystem::Exists(folder + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(lb::FileSystem::Exists(folder + name)) << name;
  // Two files of the dead process and the one made two minutes old give three.
  EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Info, "Removed 3 temporary file(s)"));
}

}  // namespace
