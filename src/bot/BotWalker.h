#pragma once
// Walks the player to a point as a person with a map would: along a navmesh path, turning the
// view toward the next corner, opening a closed door that stands in the way with a tap on Use.
// When the way is blocked (a locker door, a door leaf, her body) it backs off sideways and plans
// again; when that keeps failing it gives up, so its owner picks another goal instead of pushing
// into a wall for a minute.
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

namespace lb {
class Engine;
class Random;
}  // namespace lb

namespace bot {

class BotInput;

enum class WalkStatus { Walking, Arrived, GaveUp };

class BotWalker {
 public:
  BotWalker(lb::Engine& engine, BotInput& input, lb::Random& random);

  // A new goal: `reach` metres (flat) from `goal` counts as there.
  void Start(double now, const lb::Vector3& goal, float reach);
  // One frame toward the goal. `sprint`: run where the way ahead is straight.
  WalkStatus Tick(double now, bool sprint);
  void Stop();

  const lb::Vector3& goal() const { return goal_; }
  float reach() const { return reach_; }
  // True while it asks the player to move (its owner's stuck watch counts only that time).
  bool moving() const { return moving_; }
  int giveUps() const { return giveUps_; }
  int doorsOpened() const { return doorsOpened_; }
  // Metres of path left from the last plan (a rough distance to the goal).
  float pathLength() const { return pathLength_; }

  // Turns the view toward `point` without moving (`pitchBias` degrees added to the pitch).
  // Returns the remaining yaw plus pitch error, degrees.
  float LookAt(const lb::Vector3& point, float pitchBias);
  // The look axes that turn toward `yaw` (degrees) and `pitch` (degrees, + up); returns the
  // remaining yaw plus pitch error, degrees.
  float TurnTo(float yaw, float pitch);
  // A closed, unlocked door under the crosshair is opened with a tap on Use (at most one every
  // 1.5 s). Tick does it on the way; an owner that moves the player itself may call it too.
  void OpenDoorAhead(double now);

 private:
  void Plan();
  void Steer(const lb::Vector3& point, bool sprint);

  lb::Engine& engine_;
  BotInput& input_;
  lb::Random& random_;
  lb::Vector3 goal_;
  float reach_ = 0.5f;
  lb::NavMeshPath path_;
  size_t corner_ = 0;
  float pathLength_ = 0.0f;
  double nextPlan_ = 0.0;
  double lastProgress_ = 0.0;
  float best_ = 1e9f;
  float bestGoal_ = 1e9f;
  double lastGoalProgress_ = 0.0;
  int dodges_ = 0;
  double dodgeUntil_ = 0.0;
  float dodgeSide_ = 1.0f;
  double nextDoorUse_ = 0.0;
  double standRetry_ = 0.0;
  bool moving_ = false;
  int giveUps_ = 0;
  int doorsOpened_ = 0;
};

}  // namespace bot
