#pragma once
// The command line of `lastbell`.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  double frameTime = 1.0 / 60.0;
  std::optional<unsigned> seed;
  std::string scene;  // empty: the default scene
  std::string scriptPath;
  std::string dumpPath;
  std::string tracePath;    // --trace: one dump object per line during the run
  double traceEvery = 0.5;  // --trace-every: seconds of run time between trace lines
  std::string dataDir;
  // Windowed options.
  bool windowed = false;
  bool fullscreen = false;
  int width = 0, height = 0;
  bool touch = false;
  std::string screenshotPath;
  bool aiDebug = false;  // --ai-debug: the stalker's debug overlay from the first frame
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
