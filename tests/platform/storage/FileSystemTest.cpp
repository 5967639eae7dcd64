// File helpers: atomic replace, listing by pattern, copy and delete.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "platform/storage/FileSystem.h"
#include "support/TestEngine.h"

namespace {

using lb::FileSystem;

// The same text again leaves the file as it is (no second flush); a link in the file's place is
// still replaced, not followed, even when what it points at holds the text.
TEST(FileSystem, AtomicReplaceOfTheSameTextLeavesTheFileAndStillReplacesALink) {
  const std::string folder = testing_support::ScratchFolder();
  const std::string path = folder + "GameConfig.cfg";
  std::string error;
  ASSERT_TRUE(FileSystem::AtomicReplace(path, "[Game]\nVolume=1\n", error)) << error;
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_TRUE(FileSystem::AtomicReplace(path, "[Game]\nVolume=1\n", error)) << error;
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // Replacing a file by renaming another over it would give the path a new inode, so an equal
  // st_ino shows that the second call swapped nothing in.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same text was written again";
  ASSERT_TRUE(FileSystem::AtomicReplace(path, "[Game]\nVolume=0\n", error)) << error;
  std::string text;
  ASSERT_TRUE(FileSystem::ReadAllText(path, text, error)) << error;
  EXPECT_EQ(text, "[Game]\nVolume=0\n");

  // The link points at the file that now holds Volume=0, so the text asked for below can already
  // be read through it; a comparison that followed the link would find nothing to do.
  const std::string link = folder + "prefs.json";
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  ASSERT_TRUE(FileSystem::AtomicReplace(link, "[Game]\nVolume=0\n", error)) << error;
  struct stat linkStat {};
  // lstat describes the entry itself, while stat would follow a link left in place and report a
  // regular file either way.
  ASSERT_EQ(::lstat(link.c_str(), &linkStat), 0);
  EXPECT_TRUE(S_ISREG(linkStat.st_mode)) << "the link was left in place";
}

TEST(FileSystem, AtomicReplaceWritesTheNewContentAndLeavesNoTemporaryFile) {
  const std::string folder = testing_support::ScratchFolder();
  const std::string path = folder + "Save0.sav";
  std::string error;
  ASSERT_TRUE(FileSystem::AtomicReplace(path, "first", error)) << error;
  ASSERT_TRUE(FileSystem::AtomicReplace(path, "second, longer", error)) << error;
  std::string text;
  ASSERT_TRUE(FileSystem::ReadAllText(path, text, error)) << error;
  EXPECT_EQ(text, "second, longer");
  // Comparing the whole listing, not just looking for Save0.sav, makes any leftover temporary name
  // fail the test.
  EXPECT_EQ(FileSystem::List(folder), (std::vector<std::string>{"Save0.sav"}));

  // Writers on other threads (the background save and config writers) do not trip over each other.
  std::vector<std::thread> writers;
  writers.reserve(4);
  for (int i = 0; i < 4; ++i) {
    // The index is captured by value because the loop changes it while the threads run; path can
    // be shared by reference because all threads are joined before it goes away.
    writers.emplace_back([&, i] {
      // Each thread needs its own error string, as a shared one would be a data race.
      std::string e;
      for (int k = 0; k < 20; ++k) EXPECT_TRUE(FileSystem::AtomicReplace(path, "writer " + std::to_string(i), e)) << e;
    });
  }
  for (auto& w : writers) w.join();
  ASSERT_TRUE(FileSystem::ReadAllText(path, text, error));
  // Any of the four writers may finish last, so only the common start of the text is checked.
  EXPECT_EQ(text.rfind("writer ", 0), 0u);
  EXPECT_EQ(FileSystem::List(folder), (std::vector<std::string>{"Save0.sav"}));
}

TEST(FileSystem, FailuresReportAndLeaveNoTrace) {
  const std::string folder = testing_support::ScratchFolder();
  std::string error, text = "unchanged";
  // Missing parent folders are not created on the way; the call fails and its error names the
  // path.
  EXPECT_FALSE(FileSystem::AtomicReplace(folder + "no/such/folder/x.sav", "data", error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
  // Without this, the check for a non-empty error below could pass on the text left by the failed
  // replace.
  error.clear();
  EXPECT_FALSE(FileSystem::ReadAllText(folder + "missing.sav", text, error));
  EXPECT_EQ(text, "unchanged");
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FileSystem::ReadAllText(folder, text, error)) << "a folder is not a file";
  EXPECT_TRUE(FileSystem::Delete(folder + "missing.sav")) << "nothing left is success";
  EXPECT_FALSE(FileSystem::Delete(folder)) << "folders are not deleted as files";
  EXPECT_TRUE(FileSystem::List(folder + "absent").empty());
}

TEST(FileSystem, ListMatchesQuestionMarkAndStarSorted) {
  const std::string folder = testing_support::ScratchFolder();
  std::string error;
  for (const char* name :
       {"Save10.sav", "Save2.sav", "Save1.sav", "Save1.sav.bak", "save3.sav", "_nextSceneData.dat", "Save.sav"}) {
    ASSERT_TRUE(FileSystem::WriteAllText(folder + name, "x", error)) << error;
  }
  // The name fits "Save?.sav", so this folder would turn up in the first listing below if folders
  // counted.
  ASSERT_TRUE(FileSystem::CreateFolders(folder + "Save9.sav"));  // folders are never listed

  // The question mark takes exactly one character: Save.sav has none in that place and Save10.sav
  // has two.
  EXPECT_EQ(FileSystem::List(folder, "Save?.sav"), (std::vector<std::string>{"Save1.sav", "Save2.sav"}));
  // The order goes by character, not by number: '.' sorts before the digits, so Save1.sav precedes
  // Save10.sav, which precedes Save2.sav.
  EXPECT_EQ(FileSystem::List(folder, "Save*.sav"),
            (std::vector<std::string>{"Save.sav", "Save1.sav", "Save10.sav", "Save2.sav"}));
  EXPECT_EQ(FileSystem::List(folder, "*.dat"), (std::vector<std::string>{"_nextSceneData.dat"}));
  EXPECT_EQ(FileSystem::List(folder).size(), 7u);

  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // In "abcbc" the star must give up its first fit: stopping at the first "bc" leaves "bc"
  // unmatched, so it has to take "bc" and let the pattern's end match the last two characters.
  const Case cases[] = {{"abc", "a*c", true},      {"ac", "a*c", true},      {"abcbc", "a*bc", true},
                        {"abcb", "a*bc", false},   {"a", "?", true},         {"", "?", false},
                        {"", "*", true},           {"abc", "**?", true},     {"abc", "abc?", false},
                        {"x.sav", "*.sav*", true}, {"Save1", "save1", false}};
  for (const Case& c : cases)
    EXPECT_EQ(FileSystem::MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(FileSystem, CopyRespectsOverwriteAndHiddenIsTheDotName) {
  const std::string folder = testing_support::ScratchFolder();
  std::string error, text;
  ASSERT_TRUE(FileSystem::WriteAllText(folder + "a.txt", "A", error));
  ASSERT_TRUE(FileSystem::WriteAllText(folder + "b.txt", "B", error));
  EXPECT_FALSE(FileSystem::Copy(folder + "a.txt", folder + "b.txt", false, error));
  ASSERT_TRUE(FileSystem::ReadAllText(folder + "b.txt", text, error));
  EXPECT_EQ(text, "B");
  ASSERT_TRUE(FileSystem::Copy(folder + "a.txt", folder + "b.txt", true, error)) << error;
  ASSERT_TRUE(FileSystem::ReadAllText(folder + "b.txt", text, error));
  EXPECT_EQ(text, "A");

  EXPECT_TRUE(FileSystem::SetHidden(folder + "a.txt", true));
  EXPECT_FALSE(FileSystem::SetHidden(folder + "missing.txt", true));
  // SetHidden succeeds on an existing file, yet a.txt still does not count as hidden; .hidden does
  // without ever being created, so the leading dot alone decides.
  EXPECT_FALSE(FileSystem::IsHidden(folder + "a.txt"));
  EXPECT_TRUE(FileSystem::IsHidden(folder + ".hidden"));
}

}  // namespace
