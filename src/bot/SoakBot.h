#pragma once
// A restless player for long headless runs of the school: it closes the tutorial, then picks one
// errand after another at random (seeded): walk or run to a room, into a locker, through the
// water, the crawl zone and the low passage, up the steep ramp, down the open shaft and back up
// the ladder; wander with random sticks and turns; crouch, stand, lean and zoom; pause and
// resume. It drives the game only through input events, the same ones a --script file holds,
// and keeps every event it sent so that the run can be replayed with `lastbell --script`.
//
// Call Tick once per frame before the engine steps that frame, with the run time of the frame.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bot/BotInput.h"
#include "bot/BotWalker.h"
#include "content/SchoolLayout.h"
#include "platform/core/Random.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputScript.h"

namespace lb {
class Engine;
}

namespace bot {

// What the bot has been up to, for the run summary.
struct SoakBotCounters {
  int errands = 0;
  int errandsReached = 0;  // errands whose destination was reached
  int errandsGivenUp = 0;  // ran out of time on the way
  int pauses = 0;
  int stanceTaps = 0;
  int leans = 0;
  int shaftDrops = 0;  // errands that ended below the main floor
  int ladderClimbs = 0;
  int doorsOpened = 0;  // Use taps on a closed door ahead
};

class SoakBot {
 public:
  SoakBot(lb::Engine& engine, const content::SchoolLayout& layout, unsigned seed);

  // Decides this frame's input and applies it to the engine's input layer. `now`: run seconds.
  void Tick(double now);

  // Every event applied from now on goes to `out` (null: nowhere) as script lines, times in run
  // seconds exact enough to land on the same frames when replayed with the same frame length.
  void RecordTo(std::ostream* out) { input_.RecordTo(out); }
  const SoakBotCounters& counters() const { return counters_; }
  // True while the bot asks the player to move (the stuck check only counts such time).
  bool wantsToMove() const { return wantsToMove_; }
  // True while the bot itself holds the game paused.
  bool pausing() const { return kind_ == Kind::Pause; }
  const std::string& errandName() const { return errandName_; }

 private:
  enum class Kind { Tutorial, Goto, Wander, Fidget, Pause, Climb };
  // How the last stretch of a Goto errand is walked once the navmesh path ends.
  enum class Finish { None, Crouched, Straight };

  struct Destination {
    std::string name;
    lb::Vector3 approach;  // a point on the navmesh near the goal
    lb::Vector3 goal;      // where the errand ends (may be off the navmesh)
    Finish finish = Finish::None;
    float linger = 0.0f;  // seconds to stay at the goal
    std::string room;     // the room it lies in, if any (skipped while that room is locked)
  };

  void BuildDestinations(const content::SchoolLayout& layout);
  void StartNextErrand(double now);
  void StartGoto(double now, const Destination& d);
  void StartClimb(double now);
  void TickGoto(double now);
  void TickWander(double now);
  void TickFidget(double now);
  void TickPause(double now);
  void TickClimb(double now);
  void SteerTowards(const lb::Vector3& point, bool sprint, float turnGain);
  bool PlayerPaused() const;
  bool TutorialShown() const;
  // With LASTBELL_SOAK_TRACE set: a line per errand started, ended or given up, on stderr.
  void Trace(const char* what) const;

  // Input through BotInput: only changes become events.
  void Axis(std::string_view name, float value) { input_.Axis(name, value); }
  void Button(std::string_view name, bool down) { input_.Button(name, down); }
  void Key(const char* name, bool down) { input_.Key(name, down); }
  void Tap(std::string_view name) { input_.Tap(name); }
  void ReleaseAll();

  lb::Engine& engine_;
  lb::Random random_;
  bool trace_ = false;
  double now_ = 0.0;
  BotInput input_;
  BotWalker walker_;  // the way to an errand's approach point and to the ladder
  SoakBotCounters counters_;

  const Destination& NextDestination();

  std::vector<Destination> destinations_;  // movement features
  std::vector<Destination> places_;        // room middles
  std::vector<Destination> lockers_;
  std::vector<size_t> featureDeck_, placeDeck_, lockerDeck_;
  int nextPool_ = 0;
  bool dealtFirstRound_ = false;
  bool lastWasRestless_ = false;
  Destination fallback_;
  std::string shaftName_;
  lb::Vector3 ladderFoot_;
  float ladderYaw_ = 0.0f;
  float basementY_ = -9.0f;

  Kind kind_ = Kind::Tutorial;
  std::string errandName_ = "tutorial";
  double errandEnd_ = 0.0;
  double phaseTime_ = 0.0;
  int phase_ = 0;
  Destination target_;
  Destination resume_;  // the errand a fall into the basement interrupted
  bool resumeAfterClimb_ = false;
  double lastProgressTime_ = 0.0;  // the last stretch: when it last got nearer the goal
  float bestDistance_ = 1e9f;
  double standRetry_ = 0.0;
  bool sprint_ = false;
  bool wantsToMove_ = false;
  float wanderTurn_ = 0.0f;
  float pitchGoal_ = 0.0f;
  double tutorialRetry_ = 0.6;
  static constexpr double kEscapeTapSeconds = 0.1;  // between the escape's taps while she holds him
  double nextEscapeTap_ = 0.0;
  bool escapeLeft_ = true;
};

}  // namespace bot
