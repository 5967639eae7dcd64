#include "bot/BotWalker.h"

#include <algorithm>
#include <cmath>

#include "bindings/BindingNames.h"
#include "bot/BotGeometry.h"
#include "bot/BotInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "world/DynamicNode.h"
#include "world/DynamicObject.h"
#include "world/InteractManager.h"

namespace bot {
namespace {

// "Mouse X" turns the view about 15 degrees per unit per frame with the rig's default
// sensitivity and field of view.
constexpr float kDegreesPerLookUnit = 15.0f;
constexpr float kMaxLook = 0.4f;            // look axis limit: about 360 degrees a second
constexpr float kFeetBelowRoot = 1.0f;      // the capsule's centre above the feet, metres
constexpr float kClearance = 0.65f;         // metres kept between path corners and walls
constexpr float kCornerReach = 0.45f;       // metres: a path corner counts as reached
constexpr double kStallSeconds = 2.0;       // no progress toward the corner: dodge and plan again
constexpr int kDodgesBeforeGivingUp = 4;    // dodges in a row without reaching a corner
constexpr double kGoalStallSeconds = 15.0;  // no progress toward the goal at all: give up
constexpr double kReplanSeconds = 3.0;

}  // namespace

BotWalker::BotWalker(lb::Engine& engine, BotInput& input, lb::Random& random)
    : engine_(engine), input_(input), random_(random) {}

void BotWalker::Start(double now, const lb::Vector3& goal, float reach) {
  goal_ = goal;
  reach_ = reach;
  nextPlan_ = now;
  lastProgress_ = lastGoalProgress_ = now;
  best_ = bestGoal_ = 1e9f;
  dodges_ = 0;
  dodgeUntil_ = 0.0;
  path_.ClearCorners();
  corner_ = 0;
}

void BotWalker::Stop() {
  moving_ = false;
  input_.Axis(input_axis::Horizontal, 0.0f);
  input_.Axis(input_axis::Vertical, 0.0f);
  input_.Axis(lb::Input::MouseX, 0.0f);
  input_.Axis(lb::Input::MouseY, 0.0f);
  input_.Button(input_button::Sprint, false);
}

void BotWalker::Plan() {
  const auto* player = engine_.FindObjectOfType<PlayerController>();
  const lb::Vector3 feet = player->transform().position() - lb::Vector3{0.0f, kFeetBelowRoot, 0.0f};
  corner_ = 0;
  if (!lb::NavMesh::CalculatePath(engine_, feet, goal_, lb::NavMesh::AllAreas, path_)) path_.ClearCorners();
  // The navmesh is baked for a slimmer agent than the player's capsule: corners that hug walls
  // are moved out to the capsule's clearance.
  for (size_t i = 1; i + 1 < path_.corners.size(); ++i) {
    lb::NavMeshHit edge;
    if (lb::NavMesh::FindClosestEdge(engine_, path_.corners[i], edge) && edge.distance < kClearance) {
      path_.corners[i] = path_.corners[i] +
                         lb::Vector3{edge.normal.x, 0.0f, edge.normal.z}.normalized() * (kClearance - edge.distance);
    }
  }
  if (path_.corners.size() > 1) corner_ = 1;  // the first corner is where the player stands
  pathLength_ = path_.Length();
  best_ = 1e9f;
}

WalkStatus BotWalker::Tick(double now, bool sprint) {
  const auto* player = engine_.FindObjectOfType<PlayerController>();
  if (!player) return WalkStatus::Walking;
  const lb::Vector3 here = player->transform().position();
  const float toGoal = FlatDistance(here, goal_);
  if (toGoal < reach_) {
    Stop();
    return WalkStatus::Arrived;
  }
  if (toGoal < bestGoal_ - 0.3f) {
    bestGoal_ = toGoal;
    lastGoalProgress_ = now;
  }
  if (now - lastGoalProgress_ > kGoalStallSeconds) {
    ++giveUps_;
    Stop();
    return WalkStatus::GaveUp;
  }
  // On the way one walks upright; under a low ceiling the game refuses, so ask again later.
  if (player->state != 0 && now >= standRetry_) {
    input_.Tap(input_button::Crouch);
    standRetry_ = now + 1.5;
  }
  OpenDoorAhead(now);
  if (now >= nextPlan_) {
    Plan();
    nextPlan_ = now + kReplanSeconds;
  }
  lb::Vector3 aim = goal_;
  if (corner_ < path_.corners.size()) {
    aim = path_.corners[corner_];
    if (FlatDistance(here, aim) < kCornerReach) {
      ++corner_;
      best_ = 1e9f;
      dodges_ = 0;
      if (corner_ < path_.corners.size()) aim = path_.corners[corner_];
    }
  }
  const float toAim = FlatDistance(here, aim);
  if (toAim < best_ - 0.3f) {
    best_ = toAim;
    lastProgress_ = now;
  } else if (now - lastProgress_ > kStallSeconds) {
    lastProgress_ = now;
    best_ = 1e9f;
    if (corner_ < path_.corners.size() && toAim < 1.2f) {
      ++corner_;  // a corner hugging a wall closer than the capsule reaches: near enough
    } else if (++dodges_ > kDodgesBeforeGivingUp) {
      ++giveUps_;
      Stop();
      return WalkStatus::GaveUp;
    } else {
      // Blocked by something the navmesh leaves out: back off sideways, then plan from there.
      dodgeUntil_ = now + random_.Range(0.5f, 1.2f);
      dodgeSide_ = random_.value() < 0.5f ? -1.0f : 1.0f;
      nextPlan_ = dodgeUntil_;
    }
  }
  moving_ = true;
  if (now < dodgeUntil_) {
    input_.Axis(input_axis::Horizontal, dodgeSide_);
    input_.Axis(input_axis::Vertical, -0.6f);
    input_.Button(input_button::Sprint, false);
    return WalkStatus::Walking;
  }
  Steer(aim, sprint);
  return WalkStatus::Walking;
}

// A closed, unlocked door in the ray is opened as a player does: a tap on Use.
void BotWalker::OpenDoorAhead(double now) {
  if (now < nextDoorUse_) return;
  const auto* interact = engine_.FindObjectOfType<InteractManager>();
  const lb::GameObject* target = interact ? interact->RaycastObject.get() : nullptr;
  const auto* node = target ? target->GetComponent<DynamicNode>() : nullptr;
  const DynamicObject* door = node ? node->Door() : nullptr;
  if (!door || door->isOpened || door->isLocked || door->useType != Type_Use::Normal) return;
  input_.Tap(input_button::Use);
  ++doorsOpened_;
  nextDoorUse_ = now + 1.5;
}

void BotWalker::Steer(const lb::Vector3& point, bool sprint) {
  const auto* player = engine_.FindObjectOfType<PlayerController>();
  const lb::Vector3 here = player->transform().position();
  lb::Vector3 d{point.x - here.x, 0.0f, point.z - here.z};
  const float length = d.magnitude();
  if (length < 1e-4f) return;
  d = d / length;
  const float yaw = player->transform().eulerAngles().y;
  const float r = yaw * lb::Mathf::Deg2Rad;
  const lb::Vector3 forward{std::sin(r), 0.0f, std::cos(r)};
  const lb::Vector3 right{forward.z, 0.0f, -forward.x};
  float x = lb::Vector3::Dot(d, right), z = lb::Vector3::Dot(d, forward);
  const float biggest = std::max(std::fabs(x), std::fabs(z));
  x /= biggest;
  z /= biggest;
  input_.Axis(input_axis::Horizontal, x);
  input_.Axis(input_axis::Vertical, z);
  input_.Button(input_button::Sprint, sprint && z > 0.9f);
  TurnTo(std::atan2(d.x, d.z) * lb::Mathf::Rad2Deg, 0.0f);
}

float BotWalker::TurnTo(float yawGoal, float pitchGoal) {
  const auto* player = engine_.FindObjectOfType<PlayerController>();
  const auto* look = engine_.FindObjectOfType<MouseLook>();
  if (!player) return 180.0f;
  const float yawError = WrapDegrees(yawGoal - player->transform().eulerAngles().y);
  const float pitch = look ? look->rotationY : 0.0f;
  const float pitchError = pitchGoal - pitch;
  input_.Axis(lb::Input::MouseX, lb::Mathf::Clamp(yawError / kDegreesPerLookUnit * 0.5f, -kMaxLook, kMaxLook));
  input_.Axis(lb::Input::MouseY, lb::Mathf::Clamp(pitchError / kDegreesPerLookUnit * 0.5f, -kMaxLook, kMaxLook));
  return std::fabs(yawError) + std::fabs(pitchError);
}

float BotWalker::LookAt(const lb::Vector3& point, float pitchBias) {
  const auto* look = engine_.FindObjectOfType<MouseLook>();
  const auto* player = engine_.FindObjectOfType<PlayerController>();
  if (!look || !player) return 180.0f;
  const lb::Vector3 eye = look->transform().position();
  const lb::Vector3 d = point - eye;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  const float yaw = std::atan2(d.x, d.z) * lb::Mathf::Rad2Deg;
  const float pitch = std::atan2(d.y, std::max(flat, 0.05f)) * lb::Mathf::Rad2Deg + pitchBias;
  return TurnTo(yaw, pitch);
}

}  // namespace bot
