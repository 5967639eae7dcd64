#pragma once
// A long headless run of the school driven by SoakBot, watched every frame: log errors and
// warnings, NaN positions, the player outside the building or under a floor, standing up where
// the ceiling is too low, being stuck while trying to move, resident memory and the cost of a
// frame early and late in the run.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bot/SoakBot.h"
#include "platform/core/Vector3.h"
#include "stalker/VelmoraTypes.h"

namespace soak {

struct SoakOptions {
  unsigned seed = 1;
  double seconds = 120.0;         // game time to play (run time; pauses count)
  double frameTime = 1.0 / 60.0;  // seconds per frame, as the headless runner's --frame-time
  std::string dataDir;            // a private data folder (required)
  // A first short session in the same data folder before the soak, as a player who has started
  // the game once already: a fresh folder logs that the config file is not there yet.
  bool prime = true;
  // Where the bot's input goes as a --script file: kept in the report's `script`, written to a
  // file, or neither (long runs that measure memory keep nothing).
  bool keepScript = false;
  std::string scriptPath;
};

// The stalker over the run: seconds spent in each state while she was active, and her longest
// stuck span (a destination she has not reached, not held, and less than kStalkerStuckMetres of
// movement).
struct StalkerWatch {
  static constexpr double kStuckMetres = 0.3;
  bool present = false;
  double activeSeconds = 0.0;
  std::array<double, kAIStateCount> stateSeconds{};
  int transitions = 0;  // state changes seen frame to frame
  double longestStuckSeconds = 0.0;
  double longestStuckStart = 0.0;
  lb::Vector3 longestStuckAt;
  AIState longestStuckState = AIState::Idle;
  int waypointArrivals = 0;
  int stuckGiveUps = 0;
  float closestToPlayer = 1e9f;  // metres, while she was active
};

// A fault seen during the run: what, when (run seconds) and where the player was.
struct SoakFault {
  std::string what;
  double time = 0.0;
  lb::Vector3 position;
  int count = 0;  // frames it was seen on
};

struct SoakReport {
  long long frames = 0;
  double seconds = 0.0;
  int errors = 0;
  int warnings = 0;
  std::vector<std::string> logLines;        // distinct error and warning texts, first ones first
  std::map<std::string, SoakFault> faults;  // by kind: "nan", "outside", "under floor", ...
  double longestStuckSeconds = 0.0;
  lb::Vector3 longestStuckAt;
  std::string longestStuckErrand;
  float distance = 0.0f;        // metres walked, summed over frames (flat)
  std::set<std::string> rooms;  // every currentRoom seen
  // "ladder", "water area" (standing in a pool's footprint), "in water" (the footsteps say so),
  // "crouched", "prone", "locker", "basement", and the names of low ceilings walked under.
  std::set<std::string> features;
  float lowestHealth = 100.0f;
  bool died = false;
  double deathTime = 0.0;
  long rssAfterWarmUpKb = 0;
  long rssEndKb = 0;
  long rssPeakKb = 0;
  std::vector<std::pair<double, long>> rssSamples;  // (run seconds, kB)
  double frameMicrosEarly = 0.0;                    // mean engine step over the first minute after warm-up
  double frameMicrosLate = 0.0;                     // mean engine step over the last minute
  long long lateFrames = 0;                         // frames in that last minute (none in runs under 70 s)
  long allocationsLate = 0;                         // heap allocations inside those frames' engine steps
  lb::Vector3 finalPosition;
  bot::SoakBotCounters bot;
  StalkerWatch stalker;
  std::string script;      // the bot's input as a --script file, with keepScript
  std::string startError;  // non-empty when the run could not start
};

SoakReport RunSoak(const SoakOptions& options);
// A readable multi-line summary of the report.
std::string FormatSummary(const SoakReport& report);
// The stalker's part of it: her time per state, her longest stuck span.
std::string FormatStalker(const StalkerWatch& watch);

}  // namespace soak
