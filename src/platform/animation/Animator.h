#pragma once
// The animation state machine player. Each layer is in one state (or blending from one state to
// the next during a transition). Every step, per layer: the state times advance (by the animator
// speed × the state speed × its speed parameter), the state clips' events fire, then — when no
// transition runs — the any-state transitions and then the current state's transitions are checked
// in authored order and the first whose conditions all hold (and whose exit time has been reached)
// starts. A trigger stays set until a transition that tests it fires, which consumes it (or until
// ResetTrigger). Transition durations are seconds.
//
// Clip curves of descendants are applied blended by state and layer weight; curves of the
// animated object itself are root motion: they become deltaPosition, which goes to the
// onAnimatorMove callback, else to an "OnAnimatorMove" message handler, else — with
// applyRootMotion — moves the object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Quaternion.h"

namespace lb {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  std::string_view name;  // the state's name (empty when there is no state)
  std::string_view layerName;
  int shortNameHash = 0;        // Animator::StringToHash(name)
  int fullPathHash = 0;         // Animator::StringToHash(layerName + "." + name)
  float normalizedTime = 0.0f;  // 1 per pass of the state; goes past 1 for states that do not loop
  float length = 0.0f;          // seconds
  float speed = 1.0f;
  bool loop = false;
  // True for "State" or "Layer.State".
  bool IsName(std::string_view n) const;
};

struct AnimatorTransitionInfo {
  std::string_view from;
  std::string_view to;
  float normalizedTime = 0.0f;  // 0..1 through the blend
  float duration = 0.0f;        // seconds
  bool anyState = false;
};

class Animator : public Component {
  LB_COMPONENT(Animator)

 public:
  static void Reflect(ComponentTypeBuilder<Animator>& b);
  Animator() = default;

  std::string controllerName;  // resolved through the AnimationLibrary at creation when no controller is set
  float speed = 1.0f;
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  std::string lookAtBone;  // descendant path turned towards the look-at target (e.g. "Hips/Spine/Head")
  std::function<void(Animator&)> onAnimatorMove;

  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }

  // Parameters. Unknown names and wrong types log an error once per name and change nothing.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  int layerCount() const;
  std::string_view GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

  // Jumps to a state ("State" or "Layer.State"); layer -1 finds the first layer that has it.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
  // Blends to a state over `normalizedDuration` of the current state's length.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedTimeOffset = 0.0f);

  // Look-at target for the head bone, weight 0..1 (0 switches it off).
  void SetLookAtPosition(const Vector3& worldPosition) { lookAtPosition_ = worldPosition; }
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                       float clampWeight = 0.5f);
  const Vector3& lookAtPosition() const { return lookAtPosition_; }
  float lookAtWeight() const { return lookAtWeight_; }
  float lookAtHeadWeight() const { return lookAtHeadWeight_; }

  // Root motion of the last step (local to the parent).
  const Vector3& deltaPosition() const { return deltaPosition_; }
  const Quaternion& deltaRotation() const { return deltaRotation_; }

  // Steps the machine by `seconds` (before the animator speed); called by the AnimationSystem.
  void Advance(float seconds);

  static int StringToHash(std::string_view text);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Layer {
    int state = 0;
    double time = 0.0;    // seconds in the state
    bool entered = true;  // events at the start time fire on the first step
    int next = -1;
    double nextTime = 0.0;
    bool nextEntered = false;
    float elapsed = 0.0f;  // seconds into the transition
    float duration = 0.0f;
    bool fromAny = false;
    float weight = 1.0f;
  };

  // A clone shares the controller and starts at the default states.
  void ShareControllerOf(const Animator& source) { SetController(source.controller_); }
  int Parameter(std::string_view name, AnimatorParameterType wanted);
  void ReportOnce(std::string_view name, const std::string& text);
  void ResetRuntime();
  bool ConditionsHold(const AnimatorTransitionData& t) const;
  bool ExitTimeReached(const AnimatorTransitionData& t, const AnimatorStateData& s, double before, double after) const;
  void StartTransition(int layer, int to, float seconds, float offset, bool fromAny);
  float StateRate(const AnimatorStateData& s) const;
  double StepState(const AnimatorStateData& s, double time, bool& entered, float dt);
  // Finds "state" or "Layer.state" (in `layer` only when it is not negative); logs a miss.
  bool ResolveState(std::string_view state, int& layer, int& index) const;
  AnimatorStateInfo Info(int layer, int state, double time) const;
  void ApplyPoses();
  void ApplyLookAt();
  void ApplyRootMotion(const AnimatorStateData& s, double before, double after);

  AnimatorControllerPtr controller_;
  std::vector<Value> values_;
  std::vector<Layer> layers_;
  std::vector<std::string> reported_;
  bool still_ = false;  // its controller was refused as broken: no state, no further reports
  PoseBlender blender_;
  Vector3 lookAtPosition_;
  float lookAtWeight_ = 0.0f;
  float lookAtHeadWeight_ = 1.0f;
  Vector3 deltaPosition_;
  Quaternion deltaRotation_;
};

}  // namespace lb
