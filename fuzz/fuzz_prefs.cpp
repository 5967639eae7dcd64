// The preferences reader as the game meets it: a prefs.json of any bytes in the data folder, read,
// saved and read again. Nothing crashes; a file that cannot be read is moved aside intact by the
// save; the values read survive the save and the second read unchanged.
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// A scratch data folder for the whole run, removed when the fuzzer exits. Kept on the heap for
// good: the exit handler that removes the folder runs after static strings are destroyed.
const std::string& Folder() {
  static const std::string* folder = [] {
    // In memory when it can be: every save flushes to the disk, which a real disk makes slow.
    char shm[] = "/dev/shm/lastbell-fuzz-prefs-XXXXXX";
    char tmp[] = "/tmp/lastbell-fuzz-prefs-XXXXXX";
    const char* made = mkdtemp(shm);
    if (!made) made = mkdtemp(tmp);
    if (!made) __builtin_trap();
    auto* path = new std::string(std::string(made) + "/");
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return path;
  }();
  return *folder;
}

// Each key of the document the store should hold, with the value as it reads it.
struct Expected {
  std::string key;
  int kind;  // 0 int, 1 float, 2 text
  int i;
  float f;
  std::string s;
};

void CheckAgainst(const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    if (e.key == "fuzz") continue;  // set by the run itself
    if (e.kind == 0 && lb::PlayerPrefs::GetInt(e.key, e.i ^ 1) != e.i) __builtin_trap();
    if (e.kind == 1 && lb::PlayerPrefs::GetFloat(e.key, 0.5f) != e.f) __builtin_trap();
    if (e.kind == 2 && lb::PlayerPrefs::GetString(e.key, "\x01") != e.s) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = Folder() + lb::PlayerPrefs::FileName;
  std::string error;
  lb::FileSystem::Delete(path + lb::PlayerPrefs::SetAsideSuffix);
  if (!lb::FileSystem::WriteAllText(path, text, error)) __builtin_trap();
  lb::AppFolders::SetDataFolderOverride(Folder());
  lb::LogCapture quiet;

  const bool readable = lb::PlayerPrefs::Load();
  std::vector<Expected> expected;
  lb::Json document;
  if (readable && lb::JsonFile::Parse(text, document, error)) {
    // A later member of the same name replaces the earlier one's value, in the file as in the store.
    for (const auto& item : document.items()) {
      const lb::Json& v = item.value();
      Expected e{item.key(), -1, 0, 0.0f, {}};
      const bool fitsInt = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                                  : v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN &&
                                                        v.get<std::int64_t>() <= INT_MAX;
      if (fitsInt) {
        e.kind = 0;
        e.i = static_cast<int>(v.get<std::int64_t>());
      } else if (v.is_number_float()) {
        e.kind = 1;
        e.f = v.get<float>();
      } else if (v.is_string()) {
        e.kind = 2;
        e.s = v.get<std::string>();
      }
      if (e.kind >= 0) expected.push_back(std::move(e));
    }
  }
  CheckAgainst(expected);

  lb::PlayerPrefs::SetInt("fuzz", 1);
  if (!lb::PlayerPrefs::Save()) __builtin_trap();
  if (!readable) {
    std::string aside;
    if (!lb::FileSystem::ReadAllText(path + lb::PlayerPrefs::SetAsideSuffix, aside, error) || aside != text)
      __builtin_trap();
  }
  lb::PlayerPrefs::ReloadForTests();
  if (lb::PlayerPrefs::GetInt("fuzz") != 1) __builtin_trap();
  CheckAgainst(expected);
  lb::PlayerPrefs::ReloadForTests();
  return 0;
}
