#pragma once
// Animation state machine data: parameters (bool / float / int / trigger), layers with default
// weights, states (a clip or just a length, a speed optionally scaled by a float parameter, loop)
// and transitions (from a state or from any state, to a state, on all of their conditions, with an
// optional exit time as a fraction of the source state and a blend duration in seconds).
//
// JSON form:
//   {"name": "Stalker",
//    "parameters": [{"name": "Run", "type": "Bool", "default": false}, {"name": "Attack", "type": "Trigger"}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "length": 2, "loop": true},
//                 {"name": "Walk", "clip": "StalkerWalk", "speed": 1, "speedParameter": "WalkSpeed", "loop": true}],
//      "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Run", "mode": "If"}],
//                       "hasExitTime": false, "exitTime": 0.9, "duration": 0.25},
//                      {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]}]}]}
// Condition modes: If, IfNot (bools and triggers), Greater, Less (floats and ints), Equals, NotEqual (ints).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/storage/DataNode.h"

namespace lb {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
LB_ENUM_NAMES(AnimatorParameterType, {AnimatorParameterType::Float, "Float"}, {AnimatorParameterType::Int, "Int"},
              {AnimatorParameterType::Bool, "Bool"}, {AnimatorParameterType::Trigger, "Trigger"})
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
LB_ENUM_NAMES(AnimatorConditionMode, {AnimatorConditionMode::If, "If"}, {AnimatorConditionMode::IfNot, "IfNot"},
              {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
              {AnimatorConditionMode::Equals, "Equals"}, {AnimatorConditionMode::NotEqual, "NotEqual"})

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorStateData {
  std::string name;
  std::string clipName;   // optional; resolved through the AnimationLibrary
  AnimationClipPtr clip;  // events and curves; may be null
  float length = 1.0f;    // seconds; the clip's length when a clip is set
  float speed = 1.0f;
  std::string speedParameter;  // optional float parameter multiplying `speed`
  bool loop = false;
};

struct AnimatorTransitionData {
  int from = -1;  // state index, -1 for any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // fraction of the source state
  float duration = 0.0f;             // seconds of blending
  float offset = 0.0f;               // normalized start time in the destination
  bool canTransitionToSelf = false;  // for any-state transitions
};

struct AnimatorLayerData {
  std::string name;
  float defaultWeight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> transitions;
  int FindState(std::string_view name) const;  // -1 when missing
};

class AnimatorController;
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerData> layers;

  int FindParameter(std::string_view name) const;  // -1 when missing
  int FindLayer(std::string_view name) const;      // -1 when missing

  // Reads a controller; clip names are looked up with `findClip` (may return null: the state
  // then keeps its own length). Null when any value is missing where needed, of the wrong type,
  // out of range or naming an unknown state or parameter, each a problem on `j`'s list.
  template <class FindClip>
  static AnimatorControllerPtr Read(const DataNode& j, FindClip&& findClip) {
    auto c = ReadData(j);
    if (!c) return nullptr;
    for (auto& layer : c->layers) {
      for (auto& s : layer.states) {
        if (s.clipName.empty()) continue;
        s.clip = findClip(s.clipName);
        if (s.clip) s.length = s.clip->length;
      }
    }
    return c;
  }

 private:
  static AnimatorControllerPtr ReadData(const DataNode& j);
};

}  // namespace lb
