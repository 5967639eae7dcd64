#pragma once
// Authored animation data: a length in seconds, a wrap mode, events at times that call named
// messages on the animated object's components, and optional transform curves that move the
// object itself (path "") or a named descendant ("Door/Hinge") so doors, levers, drawers and
// bodies visibly move. Curves are keyframed local position and local Euler rotation (degrees),
// interpolated linearly (rotation by the shortest way per axis).
//
// JSON form (one clip):
//   {"name": "DoorOpen", "length": 1.0, "wrapMode": "Once",
//    "events": [{"time": 0.5, "function": "OnDoorOpened", "string": "front"}],      // or "float"/"int"
//    "curves": [{"path": "", "rotation": [{"time": 0, "value": {"x": 0, "y": 0, "z": 0}},
//                                         {"time": 1, "value": {"x": 0, "y": 90, "z": 0}}]}]}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Vector3.h"
#include "platform/storage/DataNode.h"
#include "platform/storage/Json.h"

namespace lb {

// Default defers to the player's own wrap mode (Once when that is Default too).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
LB_ENUM_NAMES(WrapMode, {WrapMode::Default, "Default"}, {WrapMode::Once, "Once"}, {WrapMode::Loop, "Loop"},
              {WrapMode::PingPong, "PingPong"}, {WrapMode::ClampForever, "ClampForever"})

struct AnimationEvent {
  enum class Argument { None, String, Float, Int };
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  Argument argument = Argument::None;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

struct Keyframe {
  float time = 0.0f;
  Vector3 value;
};

struct TransformCurve {
  std::string path;                // "" the animated object, else a descendant path
  std::vector<Keyframe> position;  // local position, metres
  std::vector<Keyframe> rotation;  // local Euler angles, degrees
  Vector3 SamplePosition(float t) const;
  Vector3 SampleRotation(float t) const;
};

class AnimationClip;
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;  // seconds, > 0
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;  // sorted by time
  std::vector<TransformCurve> curves;

  static AnimationClipPtr Create(std::string name, float length, WrapMode wrapMode = WrapMode::Default);
  // Adds an event and keeps the list sorted; times outside 0..length are clamped with an error.
  void AddEvent(AnimationEvent e);
  // Reads one clip: null when any of its values is missing where needed, of the wrong type or out
  // of range (event times lie in 0..length, key times in -length..2 length), each a problem on
  // `j`'s list.
  static AnimationClipPtr Read(const DataNode& j);
  // The same for a clip on its own; null and `error` filled (the problems, joined) when unusable.
  static AnimationClipPtr FromJson(const Json& j, std::string& error);
};

// Time inside the clip for a player time `t` (may be beyond the length or negative) under `mode`.
float WrapClipTime(float t, float length, WrapMode mode);

}  // namespace lb
