#pragma once
// Watches one game frame by frame for the playtest report: how it ended (escaped, died and of
// what, or ran out of time), when she first saw the player, her seconds in each state and how
// often she entered each, her stuck spans (a destination, not there, and less than 0.3 m moved in
// 10 s), the player's stuck spans while the bot asks to move, the log's errors and warnings, and
// the cost of each engine step. Also what she did: the voice lines she spoke by group, her errands
// (doors, switches, lockers, power cuts, keys), how each hunt ended (the state and reason she left
// it by), her longest lurk in each lurking state, and her longest idle span — time in which she
// neither saw nor heard the player, nor went after him (a hunting state), while he was not in her
// room.
//
// Everything but the step costs follows from the game alone, so two runs of one seed report the
// same; the costs are wall-clock numbers and are kept apart (the report's "timing" member).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Vector3.h"
#include "platform/storage/Json.h"
#include "stalker/VelmoraTypes.h"

namespace lb {
class Engine;
}
class VelmoraController;

namespace bot {

class PlayerBot;

class PlaytestWatch {
 public:
  static constexpr double kStuckSeconds = 10.0;
  static constexpr float kStuckMetres = 0.3f;

  explicit PlaytestWatch(lb::Engine& engine);

  // After each engine step: `now` is the run time at the end of the frame; `bot` is null in a replay.
  void AfterStep(double now, double frameSeconds, double stepMicros, const PlayerBot* bot);
  // Escaped or dead: the game is over.
  bool over() const { return !outcome_.empty(); }
  // The report; `endTime` is the run time the run stopped at. Takes in the log lines seen so far.
  lb::Json Report(double endTime);

 private:
  struct Span {
    lb::Vector3 anchor;
    double since = 0.0;
    bool counted = false;  // this span already passed kStuckSeconds
    int spans = 0;
    double longest = 0.0;
    double longestStart = 0.0;
    lb::Vector3 longestAt;
    std::string longestWhat;
    // One frame: `underway` says a destination is being walked to.
    void Frame(double now, const lb::Vector3& at, bool underway, const std::string& what);
  };
  void CheckEnd(double now);
  void DrainLog();
  // Her state changes since the last frame, read from her record.
  void ReadTransitions(const VelmoraController& she);
  void IdleFrame(double now, const VelmoraController& she);

  lb::Engine& engine_;
  lb::LogCapture capture_{false};
  std::vector<std::string> logLines_;
  double nextDrain_ = 30.0;
  std::string outcome_;  // "", "escaped", "died"
  std::string deathCause_;
  double endTime_ = 0.0;
  double firstEncounter_ = -1.0;
  double firstChase_ = -1.0;
  std::array<double, kAIStateCount> stateSeconds_{};
  std::array<int, kAIStateCount> stateEntries_{};
  std::array<double, kAIStateCount> longestInState_{};  // longest single stay in each state
  double stateSince_ = 0.0;
  AIState lastState_ = AIState::Idle;
  long long transitionsSeen_ = 0;
  lb::Json huntEndings_ = lb::Json::object();
  double idleSince_ = 0.0;
  double longestIdle_ = 0.0;
  double longestIdleStart_ = 0.0;
  std::string longestIdleState_;
  double heardUntil_ = -1.0;  // she heard him (a run or a door) until this run time
  lb::Json voice_ = lb::Json::object();
  lb::Json errands_ = lb::Json::object();
  Span her_, player_;
  lb::Vector3 finalPosition_;
  float lowestHealth_ = 1e9f;
  std::vector<float> stepMicros_;
  long long frames_ = 0;
};

}  // namespace bot
