#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace testing_support {
namespace {

// CTest runs every test case as its own process, many at once: give each process its own data
// folder so preferences, config and saves of parallel tests never meet.
struct PrivateDataFolder {
  PrivateDataFolder() {
    const char* base = std::getenv("LASTBELL_DATA_DIR");
    const std::filesystem::path root =
        base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path() / "lastbell-test-data";
    const std::string folder = (root / ("process-" + std::to_string(::getpid()))).string();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    ::setenv("LASTBELL_DATA_DIR", folder.c_str(), 1);
  }
};
const PrivateDataFolder privateDataFolder;

}  // namespace

std::unique_ptr<lb::Engine> MakeEngine(unsigned seed) {
  auto engine = std::make_unique<lb::Engine>();
  engine->random().Seed(seed);
  return engine;
}

void StepFrames(lb::Engine& engine, int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) engine.Step(frameSeconds);
}

void StepSeconds(lb::Engine& engine, float seconds, float frameSeconds) {
  const int frames = static_cast<int>(std::lround(seconds / frameSeconds));
  StepFrames(engine, frames, frameSeconds);
}

std::string ScratchFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "lastbell-tests" / (name + "-" + std::to_string(::getpid()));
  // Emptied only the first time a test asks: later calls in the same test must not wipe what the
  // test has put there (a run's data folder, a file it spoiled on purpose). Removed when the test
  // program ends, unless a test failed (then they stay for a look): a run's caches weigh tens of
  // megabytes, and a machine running the suites all day would fill its disk.
  struct Folders {
    std::set<std::string> prepared;
    ~Folders() {
      if (::testing::UnitTest::GetInstance()->Failed()) return;
      std::error_code ignored;
      for (const std::string& f : prepared) std::filesystem::remove_all(f, ignored);
    }
  };
  static Folders folders;
  std::set<std::string>& prepared = folders.prepared;
  if (prepared.insert(folder.string()).second) std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string() + "/";
}

}  // namespace testing_support
