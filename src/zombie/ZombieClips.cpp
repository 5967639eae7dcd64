/*
 * Builds six animation clips in code from short lists of poses. Turns and Moves spread a list
 * evenly over a clip's length to make one rotation or position curve for one bone, and Clip
 * gathers those curves under a name and a wrap mode. All runs the builders on its first call, and
 * ZombieRig adds the results to the clip player of the zombie it builds.
 */
#include "zombie/ZombieClips.h"

#include <string>
#include <utility>

#include "zombie/ZombieMessages.h"

namespace zombie_clips {
namespace {

using lb::Keyframe;
using lb::Vector3;

constexpr char kHips[] = "Hips";
constexpr char kChest[] = "Hips/Spine/Chest";
constexpr char kHead[] = "Hips/Spine/Chest/Neck/Head";
constexpr char kLeftArm[] = "Hips/Spine/Chest/LeftUpperArm";
constexpr char kRightArm[] = "Hips/Spine/Chest/RightUpperArm";
constexpr char kLeftForearm[] = "Hips/Spine/Chest/LeftUpperArm/LeftForearm";
constexpr char kRightForearm[] = "Hips/Spine/Chest/RightUpperArm/RightForearm";
constexpr char kLeftThigh[] = "Hips/LeftThigh";
constexpr char kRightThigh[] = "Hips/RightThigh";
constexpr char kLeftShin[] = "Hips/LeftThigh/LeftShin";
constexpr char kRightShin[] = "Hips/RightThigh/RightShin";
// Same value as kHipsHeight in ZombieRig.cpp, which places the hips bone. Position keys hold the
// full local position, not an offset from rest, so if the two constants drift apart the animated
// body stands higher or lower than the built one.
constexpr float kHipsHeight = 0.95f;

// A curve of rotations (degrees) at evenly spaced times over `length`, the last equal to the first
// for a loop.
lb::TransformCurve Turns(const char* path, float length, std::vector<Vector3> angles) {
  lb::TransformCurve c;
  c.path = path;
  // Five angles over 1.6 s leave four gaps, so the step is 0.4 and the keys fall at 0, 0.4, 0.8,
  // 1.2 and 1.6. The size test keeps a single pose from dividing by zero (it gets one key at time
  // 0) and an empty list from wrapping size() - 1 round to a huge number.
  const float step = angles.size() > 1 ? length / static_cast<float>(angles.size() - 1) : 0.0f;
  for (std::size_t i = 0; i < angles.size(); ++i) c.rotation.push_back({step * static_cast<float>(i), angles[i]});
  return c;
}

// Spaces its keys as Turns does but fills the position channel. Walk and Idle call both for the
// hips, which gives two curves with the same path, one of positions and one of rotations.
lb::TransformCurve Moves(const char* path, float length, std::vector<Vector3> positions) {
  lb::TransformCurve c;
  c.path = path;
  const float step = positions.size() > 1 ? length / static_cast<float>(positions.size() - 1) : 0.0f;
  for (std::size_t i = 0; i < positions.size(); ++i) c.position.push_back({step * static_cast<float>(i), positions[i]});
  return c;
}

// The length has to be the one the curves were spread over, or the last key misses the clip's end;
// the builders use a single L for both.
lb::AnimationClipPtr Clip(const char* name, float length, lb::WrapMode mode, std::vector<lb::TransformCurve> curves) {
  auto clip = lb::AnimationClip::Create(name, length, mode);
  clip->curves = std::move(curves);
  return clip;
}

// The arms reach forward, the way it holds them whatever it does.
constexpr float kReach = -75.0f;

// A negative x angle swings a hanging limb forward. The left thigh travels between -25 and 18
// degrees, the right between 10 and -14, in opposite directions. The hips dip 4 cm at the second
// and fourth keys, 0.4 s and 1.2 s.
lb::AnimationClipPtr Walk() {
  const float L = 1.6f;  // a slow drag: one stride pair per 1.6 s
  return Clip(
      "ZombieWalk", L, lb::WrapMode::Loop,
      {Moves(kHips, L,
             {{0, kHipsHeight, 0},
              {0.02f, kHipsHeight - 0.04f, 0},
              {0, kHipsHeight, 0},
              {-0.02f, kHipsHeight - 0.04f, 0},
              {0, kHipsHeight, 0}}),
       Turns(kHips, L, {{0, 0, 4}, {0, 6, 0}, {0, 0, -4}, {0, -6, 0}, {0, 0, 4}}),
       Turns(kChest, L, {{18, 0, -5}, {20, -6, 0}, {18, 0, 5}, {20, 6, 0}, {18, 0, -5}}),
       Turns(kHead, L, {{10, 0, 14}, {14, 4, 10}, {10, 0, 16}, {12, -4, 12}, {10, 0, 14}}),
       Turns(kLeftArm, L, {{kReach, 0, 8}, {kReach + 8, 0, 10}, {kReach, 0, 8}, {kReach - 6, 0, 6}, {kReach, 0, 8}}),
       Turns(kRightArm, L,
             {{kReach + 10, 0, -12},
              {kReach + 2, 0, -10},
              {kReach + 10, 0, -12},
              {kReach + 16, 0, -14},
              {kReach + 10, 0, -12}}),
       Turns(kLeftForearm, L, {{-20, 0, 0}, {-25, 0, 0}, {-20, 0, 0}, {-15, 0, 0}, {-20, 0, 0}}),
       Turns(kRightForearm, L, {{-35, 0, 0}, {-30, 0, 0}, {-35, 0, 0}, {-40, 0, 0}, {-35, 0, 0}}),
       // The right leg drags: a shorter swing and a toe that scrapes.
       Turns(kLeftThigh, L, {{-25, 0, 0}, {0, 0, 0}, {18, 0, 0}, {0, 0, 0}, {-25, 0, 0}}),
       Turns(kRightThigh, L, {{10, 0, 0}, {0, 0, 0}, {-14, 0, 0}, {0, 0, 0}, {10, 0, 0}}),
       Turns(kLeftShin, L, {{10, 0, 0}, {40, 0, 0}, {8, 0, 0}, {5, 0, 0}, {10, 0, 0}}),
       Turns(kRightShin, L, {{5, 0, 0}, {8, 0, 0}, {15, 0, 0}, {25, 0, 0}, {5, 0, 0}})});
}

// The right limbs play the left ones' x angles two keys, or 0.35 s, later: the left thigh goes
// -45, 0, 35, 0 and the right 35, 0, -45, 0. To keep the gait even, an edit to one side needs the
// same edit two keys along on the other.
lb::AnimationClipPtr Run() {
  const float L = 0.7f;
  return Clip("ZombieRun", L, lb::WrapMode::Loop,
              {Moves(kHips, L,
                     {{0, kHipsHeight - 0.04f, 0},
                      {0, kHipsHeight, 0},
                      {0, kHipsHeight - 0.04f, 0},
                      {0, kHipsHeight, 0},
                      {0, kHipsHeight - 0.04f, 0}}),
               Turns(kChest, L, {{32, -8, 0}, {30, 0, 6}, {32, 8, 0}, {30, 0, -6}, {32, -8, 0}}),
               Turns(kHead, L, {{-10, 0, 8}, {-14, 0, 12}, {-10, 0, 8}, {-14, 0, 4}, {-10, 0, 8}}),
               Turns(kLeftArm, L,
                     {{kReach - 10, 0, 14},
                      {kReach + 20, 0, 10},
                      {kReach - 10, 0, 14},
                      {kReach - 30, 0, 18},
                      {kReach - 10, 0, 14}}),
               Turns(kRightArm, L,
                     {{kReach - 10, 0, -14},
                      {kReach - 30, 0, -18},
                      {kReach - 10, 0, -14},
                      {kReach + 20, 0, -10},
                      {kReach - 10, 0, -14}}),
               Turns(kLeftForearm, L, {{-30, 0, 0}, {-50, 0, 0}, {-30, 0, 0}, {-20, 0, 0}, {-30, 0, 0}}),
               Turns(kRightForearm, L, {{-30, 0, 0}, {-20, 0, 0}, {-30, 0, 0}, {-50, 0, 0}, {-30, 0, 0}}),
               Turns(kLeftThigh, L, {{-45, 0, 0}, {0, 0, 0}, {35, 0, 0}, {0, 0, 0}, {-45, 0, 0}}),
               Turns(kRightThigh, L, {{35, 0, 0}, {0, 0, 0}, {-45, 0, 0}, {0, 0, 0}, {35, 0, 0}}),
               Turns(kLeftShin, L, {{20, 0, 0}, {80, 0, 0}, {30, 0, 0}, {10, 0, 0}, {20, 0, 0}}),
               Turns(kRightShin, L, {{30, 0, 0}, {10, 0, 0}, {20, 0, 0}, {80, 0, 0}, {30, 0, 0}})});
}

// Three poses put the middle one at 1.5 s. The arms hang near -10 and -30 degrees here instead of
// being set from kReach.
lb::AnimationClipPtr Idle() {
  const float L = 3.0f;
  return Clip(
      "ZombieIdle", L, lb::WrapMode::Loop,
      {Moves(kHips, L, {{0, kHipsHeight - 0.02f, 0}, {0, kHipsHeight - 0.04f, 0}, {0, kHipsHeight - 0.02f, 0}}),
       Turns(kHips, L, {{0, 0, 3}, {0, 0, -2}, {0, 0, 3}}), Turns(kChest, L, {{22, 0, 4}, {26, 4, -2}, {22, 0, 4}}),
       Turns(kHead, L, {{20, 0, 25}, {28, -8, 30}, {20, 0, 25}}),
       Turns(kLeftArm, L, {{-10, 0, 6}, {-6, 0, 4}, {-10, 0, 6}}),
       Turns(kRightArm, L, {{-30, 0, -8}, {-26, 0, -10}, {-30, 0, -8}}),
       Turns(kLeftForearm, L, {{-10, 0, 0}, {-14, 0, 0}, {-10, 0, 0}}),
       Turns(kRightForearm, L, {{-40, 0, 0}, {-44, 0, 0}, {-40, 0, 0}}),
       Turns(kLeftThigh, L, {{-4, 0, 0}, {-6, 0, 0}, {-4, 0, 0}}),
       Turns(kRightThigh, L, {{6, 0, -3}, {4, 0, -3}, {6, 0, -3}}),
       Turns(kLeftShin, L, {{8, 0, 0}, {12, 0, 0}, {8, 0, 0}}),
       Turns(kRightShin, L, {{4, 0, 0}, {6, 0, 0}, {4, 0, 0}})});
}

// Both arms rise, then rake down across him; the rake's middle is the hit.
lb::AnimationClipPtr Attack() {
  const float L = 1.1f;
  auto clip =
      Clip("ZombieAttack", L, lb::WrapMode::Loop,
           {Moves(kHips, L,
                  {{0, kHipsHeight - 0.04f, 0},
                   {0, kHipsHeight - 0.02f, -0.05f},
                   {0, kHipsHeight - 0.08f, 0.1f},
                   {0, kHipsHeight - 0.06f, 0.05f},
                   {0, kHipsHeight - 0.04f, 0}}),
            Turns(kChest, L, {{15, 0, 0}, {-5, 0, 0}, {40, 0, 0}, {30, 0, 0}, {15, 0, 0}}),
            Turns(kHead, L, {{0, 0, 10}, {-20, 0, 6}, {10, 0, 12}, {6, 0, 10}, {0, 0, 10}}),
            Turns(kLeftArm, L, {{kReach, 0, 10}, {-160, 0, 20}, {-40, 0, -10}, {-60, 0, 4}, {kReach, 0, 10}}),
            Turns(kRightArm, L, {{kReach, 0, -10}, {-165, 0, -20}, {-35, 0, 12}, {-55, 0, -4}, {kReach, 0, -10}}),
            Turns(kLeftForearm, L, {{-30, 0, 0}, {-70, 0, 0}, {-10, 0, 0}, {-20, 0, 0}, {-30, 0, 0}}),
            Turns(kRightForearm, L, {{-30, 0, 0}, {-75, 0, 0}, {-5, 0, 0}, {-25, 0, 0}, {-30, 0, 0}}),
            Turns(kLeftThigh, L, {{-10, 0, 0}, {0, 0, 0}, {-25, 0, 0}, {-15, 0, 0}, {-10, 0, 0}}),
            Turns(kRightThigh, L, {{10, 0, 0}, {5, 0, 0}, {15, 0, 0}, {12, 0, 0}, {10, 0, 0}}),
            Turns(kLeftShin, L, {{15, 0, 0}, {5, 0, 0}, {30, 0, 0}, {20, 0, 0}, {15, 0, 0}})});
  lb::AnimationEvent hit;
  // Half of 1.1 s is 0.55 s, the time of the third of the five poses, where the arms have come
  // down and the chest is bent furthest, at 40 degrees. Adding or removing a pose shifts that
  // moment, and the event time has to follow it.
  hit.time = L * 0.5f;
  hit.functionName = std::string(zombie_event::AttackPlayer.name());
  clip->AddEvent(hit);
  return clip;
}

// Ends in the pose it started from, with the recoil at its peak halfway, at 0.225 s.
lb::AnimationClipPtr Hit() {
  const float L = 0.45f;
  return Clip(
      "ZombieHit", L, lb::WrapMode::Once,
      {Moves(kHips, L, {{0, kHipsHeight - 0.02f, 0}, {0, kHipsHeight - 0.05f, -0.08f}, {0, kHipsHeight - 0.02f, 0}}),
       Turns(kChest, L, {{20, 0, 0}, {-15, 12, 8}, {20, 0, 0}}),
       Turns(kHead, L, {{10, 0, 10}, {-30, 10, 20}, {10, 0, 10}}),
       Turns(kLeftArm, L, {{kReach, 0, 10}, {-20, 0, 40}, {kReach, 0, 10}}),
       Turns(kRightArm, L, {{kReach, 0, -10}, {-25, 0, -45}, {kReach, 0, -10}})});
}

// The knees go and the trunk folds forward: the pose the rag doll takes over from.
lb::AnimationClipPtr Death() {
  // Two poses put the keys at 0 and 0.3 s, and the hips sink from 0.93 to 0.75. The last pose
  // differs from the first, so the clip holds its end; looping would snap the body upright again.
  const float L = 0.3f;
  return Clip(
      "ZombieDeath", L, lb::WrapMode::ClampForever,
      {Moves(kHips, L, {{0, kHipsHeight - 0.02f, 0}, {0, kHipsHeight - 0.2f, 0.05f}}),
       Turns(kChest, L, {{20, 0, 0}, {45, 0, 10}}), Turns(kHead, L, {{10, 0, 10}, {40, 0, 30}}),
       Turns(kLeftArm, L, {{kReach, 0, 10}, {-10, 0, 15}}), Turns(kRightArm, L, {{kReach, 0, -10}, {-5, 0, -20}}),
       Turns(kLeftThigh, L, {{0, 0, 0}, {-40, 0, 0}}), Turns(kRightThigh, L, {{0, 0, 0}, {-30, 0, 0}}),
       Turns(kLeftShin, L, {{0, 0, 0}, {70, 0, 0}}), Turns(kRightShin, L, {{0, 0, 0}, {60, 0, 0}})});
}

}  // namespace

const std::vector<lb::AnimationClipPtr>& All() {
  // A function-local static is built the first time control gets here and lives until the program
  // exits, so the returned reference stays good between calls.
  static const std::vector<lb::AnimationClipPtr> clips = {Walk(), Run(), Idle(), Attack(), Hit(), Death()};
  return clips;
}

}  // namespace zombie_clips
