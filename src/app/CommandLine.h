#pragma once
// The command line of `lastbell`.
#include <optional>
#include <string>
#include <vector>

namespace app {

// How long a run may be: about 190 days of game time at 60 frames a second, far beyond any bot or
// soak run, and small enough that frame counts and times stay exact in a double.
constexpr long long MaxRunFrames = 1'000'000'000;
constexpr double MaxRunSeconds = 1e7;
// The shortest frame a run may step: 0.1 ms (10,000 frames a second).
constexpr double MinFrameTime = 1e-4;

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  double frameTime = 1.0 / 60.0;
  std::optional<unsigned> seed;
  std::string mode;   // --mode: the difficulty's name as given (checked by the parser); empty: none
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
  // The player bot plays (--bot), its input kept as a script (--record), or a recording replayed
  // (--replay: a script, watched like a bot run and ended where the game ends).
  bool bot = false;
  std::string recordPath;
  std::string replayPath;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is valid
};

// Numbers are plain decimals ("2", "0.5", "1e-3"): no hexadecimal, no spaces, nothing after them;
// each is checked against its range, and --seconds against the frames it implies at --frame-time.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
