#pragma once
// A player bot that plays the school to get out: it dismisses the tutorial, takes what lies
// about (the flashlight first, then keys), opens the locked rooms it holds keys for, restores the
// power, opens the exit and leaves. When it sees or hears her close it runs along the halls by a
// way clear of her (a locker is a trap once she hunts), runs again when freed from her hold or
// cut, crouches to sneak while she is about, and answers her stab's quick-time escape by tapping
// QuickLeft and QuickRight in turn at a human rate.
//
// It acts only through BotInput (the events a --script holds). To plan it reads the scene the
// way a player with a map would: where doors, lockers, the lever and the exit are, which pickups
// lie about, what its own inventory holds; her place only through BotSenses. Seeded: the same
// seed and the same game give the same input, frame for frame.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotInput.h"
#include "bot/BotSenses.h"
#include "bot/BotWalker.h"
#include "bot/EscapeRoutes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Vector3.h"

namespace content {
struct SchoolLayout;
}

namespace bot {

// What the bot did, for the playtest report.
struct PlayerBotCounters {
  int hides = 0;          // times it shut itself in a locker
  int flights = 0;        // times it ran from her
  int cowers = 0;         // times it froze where she caught up with it
  int hallFlights = 0;    // of those, flights along the halls on a way clear of her
  int sneaks = 0;         // stretches walked crouched because she was about
  int quickTimeTaps = 0;  // QuickLeft / QuickRight taps
  int pickups = 0;        // Use taps on a pickup
  int unlocks = 0;        // Use taps on a locked door with its key
  int powerTries = 0;     // Use taps on the power lever
  int walkGiveUps = 0;    // goals given up because the way stayed blocked
  int useFailures = 0;    // objects it could not get in its sights
  int roomsExplored = 0;
  int boardsRead = 0;     // boards it stood in front of
  int keypadPresses = 0;  // keypad keys it pressed
  int codesEntered = 0;   // times it pressed Enter on a full code
};

class PlayerBot {
 public:
  PlayerBot(lb::Engine& engine, const content::SchoolLayout& layout, unsigned seed);
  ~PlayerBot();

  // Decides this frame's input and applies it. `now`: run seconds of the frame about to step.
  void Tick(double now);

  void RecordTo(std::ostream* out) { input_.RecordTo(out); }
  const PlayerBotCounters& counters() const { return counters_; }
  // What it is doing now ("explore A2", "hide", ...), for traces and stuck reports.
  const std::string& task() const { return taskName_; }
  // True while it asks the player to move.
  bool wantsToMove() const;
  // Times between its quick-time taps, seconds (for tests of the tapping rate).
  const std::vector<double>& quickTapTimes() const { return quickTapTimes_; }
  const std::vector<std::string>& quickTapSides() const { return quickTapSides_; }

 private:
  struct Place;
  struct Locker;
  struct Board;
  enum class Mode { Tutorial, Plan, Walk, Use, Look, Keypad, Hide, Flee, Cower, Exit };
  enum class Goal { None, Pickup, Unlock, Power, OpenExit, Leave, Explore, ReadBoard, TypeCode };

  void Scan();
  void TickQuickTime(double now);
  bool ReactToHer(double now);
  void ChooseGoal(double now);
  void StartWalk(double now, const lb::Vector3& to, float reach, const std::string& name);
  void StartUse(double now, lb::GameObject* target, const lb::Vector3& stand, const lb::Vector3& aim,
                const std::string& name);
  void StartHide(double now, size_t locker);
  void StartFlee(double now, const lb::Vector3& from);
  void TickWalk(double now);
  void ApproachFrom(double now, const lb::Vector3& via);
  void TickUse(double now);
  void TickHide(double now);
  void TickFlee(double now);
  bool CowersAt(const Sighting& s);
  bool GrabsKeyFirst(const Sighting& s) const;
  void StartCower(double now);
  void TickCower(double now);
  void WalkToTask(double now, bool crouched);
  void TickLook(double now);
  void TickKeypad(double now);
  void ReadBoards();
  bool CodeKnown() const;
  bool StartReadingBoard(double now);
  bool StartTypingCode(double now);
  void Finish(double now, bool failed);
  bool Targets(const lb::GameObject* target) const;
  bool HoldsItem(int id) const;
  // The point lies in a room behind a locked or jammed door.
  bool InClosedRoom(const lb::Vector3& at) const;
  lb::Vector3 OutsideDoor(const lb::Vector3& door, const lb::Vector3& here) const;
  bool Blocked(const lb::GameObject* object, double now) const;
  void Block(const lb::GameObject* object, double now, double seconds);
  void Stance(bool crouched, double now);
  void Trace(const char* what) const;

  lb::Engine& engine_;
  lb::Random random_;
  BotInput input_;
  BotWalker walker_;
  BotSenses senses_;
  EscapeRoutes escapes_;
  PlayerBotCounters counters_;
  bool trace_ = false;

  std::vector<Place> rooms_;
  std::vector<Locker> lockers_;
  std::vector<Board> boards_;
  std::array<int, 4> code_{-1, -1, -1, -1};  // the keypad code's digits read so far
  std::string typed_;                        // the digits to type, once the code is known
  size_t typedNext_ = 0;
  lb::Vector3 exitInside_, exitBeyond_;
  lb::Vector3 powerPose_;
  float powerYaw_ = 0.0f;
  bool hasPower_ = false;

  Mode mode_ = Mode::Tutorial;
  Goal goal_ = Goal::None;
  std::string taskName_ = "tutorial";
  double modeStart_ = 0.0;
  double nextScan_ = 0.0;
  double tutorialRetry_ = 0.6;
  int phase_ = 0;
  double phaseTime_ = 0.0;
  bool sprint_ = false;
  bool crouchWanted_ = false;
  double stanceRetry_ = 0.0;
  double nextChoice_ = 0.0;

  // The object a Use task works.
  lb::Ref<lb::GameObject> useTarget_;
  lb::Vector3 useStand_, useAim_;
  int useTries_ = 0;
  // A walk that goes by a point first: where it goes on to once there.
  bool approaching_ = false;
  lb::Vector3 approachGoal_;
  float approachReach_ = 0.5f;

  size_t hideLocker_ = 0;
  double calmSince_ = 0.0;
  lb::Vector3 fleeFrom_;
  bool cowerDrawn_ = false;  // the chance to freeze was drawn since she came into its senses
  double hideCooldown_ = 0.0;
  double lastSeenHer_ = -1.0;  // run seconds it last had her in sight, -1 before
  float lastHealth_ = 1e9f;    // the player's health last frame

  // Objects it failed to reach or use, with the time it may try again.
  struct Blocked_ {
    const lb::GameObject* object;
    double until;
  };
  std::vector<Blocked_> blocked_;
  std::vector<size_t> exploreOrder_;
  size_t exploreNext_ = 0;

  double nextQuickTap_ = 0.0;
  bool quickLeftNext_ = true;
  bool wasAttacked_ = false;
  std::vector<double> quickTapTimes_;
  std::vector<std::string> quickTapSides_;
};

}  // namespace bot
