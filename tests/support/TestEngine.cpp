#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace testing_support {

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
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lastbell-tests" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string() + "/";
}

}  // namespace testing_support
