/*
 * Runs a layered animation state machine. The controller holds the description, while values_ and
 * layers_ hold this player's own running state, index for index with the controller's parameters
 * and layers. SetController builds both lists, so an index found in the controller can be used
 * directly in them. Play, the cross-fades and fired transitions all go through StartTransition,
 * which only edits the layer record; the pose follows when Advance runs. Advance steps the states
 * and picks transitions for the layers first, then blends the poses, turns the look-at bone and
 * last hands out or applies root motion.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationMessages.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace lb {

namespace {
// FNV-1a: xor a byte in, then multiply, wrapping modulo 2^32. The running hash is a parameter so
// that text can be hashed in pieces: Fnv(Fnv(h, "ab"), "c") equals Fnv(h, "abc"). Info uses this
// to hash a full path without building the string.
std::uint32_t Fnv(std::uint32_t h, std::string_view text) {
  for (char c : text) {
    // The cast keeps bytes above 127 from being sign-extended, which would flip the upper 24 bits
    // of the hash as well.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}
constexpr std::uint32_t kFnvBasis = 2166136261u;

// How a state's clip wraps: states loop or hold their last pose.
WrapMode StateWrap(const AnimatorStateData& s) { return s.loop ? WrapMode::Loop : WrapMode::ClampForever; }
}  // namespace

// Hashes with the top bit set come out as negative ints, so compare them for equality only.
int Animator::StringToHash(std::string_view text) { return static_cast<int>(Fnv(kFnvBasis, text)); }

// Compares without building a string. For layer "Base" and state "Run" the query "Base.Run" must
// have length 4 + 1 + 3 = 8; the size test comes first so that the index and substr calls after it
// stay in range.
bool AnimatorStateInfo::IsName(std::string_view n) const {
  if (name.empty()) return false;
  if (n == name) return true;
  return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
         n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
}

// controller_ and the runtime lists are not registered as fields, so a clone gets them through
// ShareControllerOf, which rebuilds them from the source's controller.
void Animator::Reflect(ComponentTypeBuilder<Animator>& b) {
  b.Field("controller", &Animator::controllerName);
  b.Field("speed", &Animator::speed);
  b.Field("applyRootMotion", &Animator::applyRootMotion);
  b.Field("updateMode", &Animator::updateMode);
  b.Field("lookAtBone", &Animator::lookAtBone);
  b.Copied(&Animator::onAnimatorMove);
  b.OnClone(&Animator::ShareControllerOf);
}

// Parameter values, layer weights set at run time and running transitions are all lost here, even
// when the same controller is passed again.
void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  ResetRuntime();
}

// The lists are cleared before the null check, so dropping the controller also brings layerCount()
// to 0. The range checks elsewhere rely on that: a layer index that passes them implies a
// controller.
void Animator::ResetRuntime() {
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters)
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const AnimatorLayerData& l : controller_->layers) {
    Layer layer;
    layer.state = l.defaultState;
    layer.weight = l.defaultWeight;
    layers_.push_back(layer);
  }
}

// Keyed by parameter name, so a call repeated each frame with a wrong name logs one line. Both
// kinds of fault share the entry: after "does not exist", a later "has another type" for the same
// name stays silent. Entries survive a change of controller.
void Animator::ReportOnce(std::string_view name, const std::string& text) {
  if (still_ || std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
  reported_.emplace_back(name);
  Log::Error("Animator on " + gameObject().name() + ": " + text);
}

// Shared gate of the parameter accessors: returns an index into values_, or -1, on which setters
// do nothing and getters return zero or false. Float and Int pass for each other, as do Bool and
// Trigger, so GetBool can tell whether a trigger is still set, while SetBool on a Float is
// refused.
int Animator::Parameter(std::string_view name, AnimatorParameterType wanted) {
  if (!controller_) {
    ReportOnce("", "no controller is set");
    return -1;
  }
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    ReportOnce(name, "parameter '" + std::string(name) + "' does not exist");
    return -1;
  }
  const AnimatorParameterType t = controller_->parameters[static_cast<std::size_t>(i)].type;
  const bool numeric = (t == AnimatorParameterType::Float || t == AnimatorParameterType::Int) &&
                       (wanted == AnimatorParameterType::Float || wanted == AnimatorParameterType::Int);
  const bool boolean = (t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger) &&
                       (wanted == AnimatorParameterType::Bool || wanted == AnimatorParameterType::Trigger);
  if (t != wanted && !numeric && !boolean) {
    ReportOnce(name, "parameter '" + std::string(name) + "' has another type");
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
// Both number slots are written so that a reader of either type sees the new value: 2.7 leaves f =
// 2.7 and i = 2, as the cast cuts towards zero.
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) {
    values_[static_cast<std::size_t>(i)].f = value;
    values_[static_cast<std::size_t>(i)].i = static_cast<int>(value);
  }
}
float Animator::GetFloat(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::Float);
  if (i < 0) return 0.0f;
  // An Int parameter is read from i, because ReadData puts its default in defaultInt and not in
  // defaultFloat.
  const bool isInt = controller_->parameters[static_cast<std::size_t>(i)].type == AnimatorParameterType::Int;
  return isInt ? static_cast<float>(values_[static_cast<std::size_t>(i)].i) : values_[static_cast<std::size_t>(i)].f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) {
    values_[static_cast<std::size_t>(i)].i = value;
    // StateRate reads f, so this copy lets an Int parameter drive a state's speed.
    values_[static_cast<std::size_t>(i)].f = static_cast<float>(value);
  }
}
int Animator::GetInteger(std::string_view name) {
  const int i = Parameter(name, AnimatorParameterType::Int);
  return i < 0 ? 0 : values_[static_cast<std::size_t>(i)].i;
}
// Triggers are not counted: setting one twice before a transition uses it still gives a single
// firing.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

std::string_view Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

// The weight of layer 0 is stored and can be read back, but ApplyPoses blends that layer at full
// weight regardless.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    if (!still_) Log::Error("Animator on " + gameObject().name() + ": no layer " + std::to_string(layer));
    return;
  }
  layers_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

// A negative state gives a default info, which IsName never matches. There is no upper check on
// state, so it must be an index into the layer's states. The names are views into the controller's
// strings and must not outlive it.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount() || state < 0) return info;
  const AnimatorLayerData& l = controller_->layers[static_cast<std::size_t>(layer)];
  const AnimatorStateData& s = l.states[static_cast<std::size_t>(state)];
  info.name = s.name;
  info.layerName = l.name;
  info.shortNameHash = StringToHash(s.name);
  info.fullPathHash = static_cast<int>(Fnv(Fnv(Fnv(kFnvBasis, l.name), "."), s.name));
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  // The time is not wrapped: 3 s into a 2 s state gives 1.5, where the whole part counts finished
  // passes.
  info.normalizedTime = s.length > 0.0f ? static_cast<float>(time / s.length) : 0.0f;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  return Info(layer, l.state, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  return l.next < 0 ? AnimatorStateInfo{} : Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  AnimatorTransitionInfo info;
  // A true result also proves that the layer is in range and a controller is set, so the indexing
  // below needs no checks of its own.
  if (!IsInTransition(layer)) return info;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  const AnimatorLayerData& data = controller_->layers[static_cast<std::size_t>(layer)];
  info.from = data.states[static_cast<std::size_t>(l.state)].name;
  info.to = data.states[static_cast<std::size_t>(l.next)].name;
  info.duration = l.duration;
  info.normalizedTime = l.duration > 0.0f ? Mathf::Clamp01(l.elapsed / l.duration) : 1.0f;
  info.anyState = l.fromAny;
  return info;
}

// `layer` goes in as a filter and comes out as the layer where the state was found, which the
// callers then pass to StartTransition. On a miss both outputs keep their values. Without a
// controller the call fails without a log line.
bool Animator::ResolveState(std::string_view state, int& layer, int& index) const {
  if (!controller_) return false;
  std::string_view layerPart;
  std::string_view statePart = state;
  // Splits at the first dot, so "Base.Attack.Heavy" looks for state "Attack.Heavy" in layer
  // "Base".
  if (const auto dot = state.find('.'); dot != std::string_view::npos) {
    layerPart = state.substr(0, dot);
    statePart = state.substr(dot + 1);
  }
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    const AnimatorLayerData& data = controller_->layers[static_cast<std::size_t>(l)];
    if (!layerPart.empty() && data.name != layerPart) continue;
    const int i = data.FindState(statePart);
    if (i >= 0) {
      layer = l;
      index = i;
      return true;
    }
  }
  if (!still_)
    Log::Error("Animator on " + gameObject().name() + ": state '" + std::string(state) + "' could not be found");
  return false;
}

// The zero duration makes StartTransition switch at once and drop a running blend. The start time
// counts passes and is raised to 0 if negative: 0.5 on a 2 s state starts at 1 s.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int index = -1;
  if (!ResolveState(state, layer, index)) return;
  StartTransition(layer, index, 0.0f, std::max(0.0f, normalizedTime), false);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedTimeOffset) {
  int index = -1;
  if (!ResolveState(state, layer, index)) return;
  StartTransition(layer, index, seconds, normalizedTimeOffset, false);
}

// The duration is measured against the state the layer is in, even while it blends to another:
// 0.25 with a 2 s state gives 0.5 s. The layer has to be resolved first, since -1 does not say
// whose current state to measure.
void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTimeOffset) {
  int index = -1;
  if (!ResolveState(state, layer, index)) return;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  const float currentLength =
      controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)].length;
  StartTransition(layer, index, normalizedDuration * currentLength, normalizedTimeOffset, false);
}

// Only the overall and head weights are used; the unnamed arguments are ignored.
void Animator::SetLookAtWeight(float weight, float, float headWeight, float, float) {
  lookAtWeight_ = Mathf::Clamp01(weight);
  lookAtHeadWeight_ = Mathf::Clamp01(headWeight);
}

// Both indices must be valid. With no duration the layer switches immediately and any blend ends.
// Otherwise l.state stays the source until Advance completes the blend; a call during a blend
// replaces the target and restarts the count.
void Animator::StartTransition(int layer, int to, float seconds, float offset, bool fromAny) {
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  const AnimatorStateData& dest =
      controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(to)];
  if (seconds <= 0.0f) {
    l.state = to;
    l.time = offset * dest.length;
    l.entered = true;
    l.next = -1;
    return;
  }
  l.next = to;
  l.nextTime = offset * dest.length;
  l.nextEntered = true;
  l.elapsed = 0.0f;
  l.duration = seconds;
  l.fromAny = fromAny;
}

// An empty list holds, so Advance has to filter out transitions that have nothing to wait for. An
// unknown parameter fails the whole test.
bool Animator::ConditionsHold(const AnimatorTransitionData& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = controller_->FindParameter(c.parameter);
    if (i < 0) return false;
    const Value& v = values_[static_cast<std::size_t>(i)];
    const AnimatorParameterType type = controller_->parameters[static_cast<std::size_t>(i)].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Equals and NotEqual work on whole numbers: a threshold of 3.0 tests for 3, and a Float
        // set to 3.7 through SetFloat counts as 3.
        ok = v.i == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// `before` and `after` are the unwrapped state times around this step, while exitTime counts
// passes. The length must be above 0, which ReadData enforces.
bool Animator::ExitTimeReached(const AnimatorTransitionData& t, const AnimatorStateData& s, double before,
                               double after) const {
  if (!t.hasExitTime) return true;
  // For length 2 s, exit time 0.75 and a step from 1.4 s to 1.6 s, a = 0.7 and b = 0.8. The floors
  // of -0.05 and 0.05 are -1 and 0, so a looping state reaches its exit time in this step. From
  // 1.6 s to 1.8 s both floors are 0 and the test fails until the next pass.
  const double a = before / s.length;
  const double b = after / s.length;
  // Without looping the test stays true once the time is past, so conditions may come true later
  // and still fire the transition.
  if (!s.loop) return b >= t.exitTime;
  // A looping state reaches the exit time once per pass.
  return std::floor(b - t.exitTime) > std::floor(a - t.exitTime) || (a == 0.0 && b >= t.exitTime && a < t.exitTime);
}

// An unknown parameter leaves the authored speed. A parameter at 0 freezes the state, and a
// negative product runs it backwards.
float Animator::StateRate(const AnimatorStateData& s) const {
  float rate = s.speed;
  if (!s.speedParameter.empty()) {
    const int i = controller_->FindParameter(s.speedParameter);
    if (i >= 0) rate *= values_[static_cast<std::size_t>(i)].f;
  }
  return rate;
}

// Moves one state's clock and fires the clip events in between: 0.1 s at rate 2 goes from 1.0 to
// 1.2. The result keeps growing over loops, because ExitTimeReached and ApplyRootMotion need to
// see when a pass ends.
double Animator::StepState(const AnimatorStateData& s, double time, bool& entered, float dt) {
  const double after = time + static_cast<double>(dt) * StateRate(s);
  if (s.clip) {
    FireClipEvents(*s.clip, gameObject(), time, after, StateWrap(s), entered);
  }
  entered = false;
  return after;
}

void Animator::Advance(float seconds) {
  if (!controller_ || layers_.empty()) return;
  const float dt = seconds * speed;
  // Cleared each step, so a step without a root curve reports no motion instead of the previous
  // one.
  deltaPosition_ = Vector3::zero();
  deltaRotation_ = Quaternion::identity();
  for (int li = 0; li < layerCount(); ++li) {
    const AnimatorLayerData& data = controller_->layers[static_cast<std::size_t>(li)];
    Layer& l = layers_[static_cast<std::size_t>(li)];
    const AnimatorStateData& current = data.states[static_cast<std::size_t>(l.state)];
    const double before = l.time;
    // Events may change parameters or jump states; the layer is read again after each call.
    l.time = StepState(current, l.time, l.entered, dt);
    // Only the current state of layer 0 drives root motion; a state being blended in adds none.
    if (li == 0) ApplyRootMotion(current, before, l.time);
    if (l.next >= 0) {
      const AnimatorStateData& next = data.states[static_cast<std::size_t>(l.next)];
      l.nextTime = StepState(next, l.nextTime, l.nextEntered, dt);
      // The absolute value lets a blend finish at negative animator speed too. As dt includes that
      // speed, a 0.5 s blend takes 0.25 s at speed 2.
      l.elapsed += std::fabs(dt);
      if (l.elapsed >= l.duration) {
        l.state = l.next;
        // The new state keeps the time it gathered during the blend, so its clip runs on without a
        // jump. Its start events were already handled through nextEntered.
        l.time = l.nextTime;
        l.entered = false;
        l.next = -1;
      }
      // Transitions are not checked during a blend, nor in the step that completes it.
      continue;
    }
    const AnimatorStateData& now = data.states[static_cast<std::size_t>(l.state)];
    // Two passes over one list let any-state transitions win wherever they were authored.
    for (int pass = 0; pass < 2; ++pass) {
      bool fired = false;
      for (const AnimatorTransitionData& t : data.transitions) {
        const bool any = t.from < 0;
        if ((pass == 0) != any) continue;
        if (!any && t.from != l.state) continue;
        // Otherwise an any-state transition whose condition stays true would restart its own
        // target again and again.
        if (any && t.to == l.state && !t.canTransitionToSelf) continue;
        // With neither an exit time nor conditions both tests below would pass at once, so such a
        // transition is left out.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        if (!ExitTimeReached(t, now, before, l.time) || !ConditionsHold(t)) continue;
        // Triggers are cleared only after the whole transition has passed, so one that fails on
        // another condition leaves them set. The index cannot be -1, as ConditionsHold has just
        // found each parameter. Later layers in this step already see the trigger cleared.
        for (const AnimatorCondition& c : t.conditions) {
          const int i = controller_->FindParameter(c.parameter);
          if (controller_->parameters[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger) {
            values_[static_cast<std::size_t>(i)].b = false;
          }
        }
        StartTransition(li, t.to, t.duration, t.offset, any);
        fired = true;
        break;
      }
      if (fired) break;
    }
  }
  // The poses must come first: look-at turns a bone on top of the blended pose, and a curve on
  // that bone would otherwise overwrite the turn.
  ApplyPoses();
  ApplyLookAt();
  if (onAnimatorMove) {
    onAnimatorMove(*this);
  } else if (gameObject().SendMessage(animation_msg::OnAnimatorMove) == 0 && applyRootMotion) {
    transform().SetLocalPosition(transform().localPosition() + deltaPosition_);
    transform().SetLocalRotation(transform().localRotation() * deltaRotation_);
  }
}

void Animator::ApplyRootMotion(const AnimatorStateData& s, double before, double after) {
  if (!s.clip) return;
  for (const TransformCurve& c : s.clip->curves) {
    // The root curve is the one with an empty path; curves with a path belong to descendants and
    // go through ApplyPoses.
    if (!c.path.empty() || c.position.empty()) continue;
    const auto L = static_cast<double>(s.length);
    auto at = [&](double t) { return c.SamplePosition(WrapClipTime(static_cast<float>(t), s.length, StateWrap(s))); };
    // A plain difference would jump back when a pass ends. Take L = 2 and a curve moving 2 units
    // per second, stepped from 1.9 to 2.1: the old pass gives about 4 - 3.8 = 0.2 and the new one
    // 0.2 - 0 = 0.2, so 0.4 in all instead of 0.2 - 3.8 = -3.6.
    if (s.loop && L > 0.0 && std::floor(after / L) != std::floor(before / L)) {
      deltaPosition_ = (at(L - 1e-6) - at(before)) + (at(after) - c.SamplePosition(0.0f));
    } else {
      deltaPosition_ = at(after) - at(before);
    }
  }
}

void Animator::ApplyPoses() {
  blender_.Begin();
  for (int li = 0; li < layerCount(); ++li) {
    const AnimatorLayerData& data = controller_->layers[static_cast<std::size_t>(li)];
    const Layer& l = layers_[static_cast<std::size_t>(li)];
    const float layerWeight = li == 0 ? 1.0f : l.weight;
    // At 0.2 s into a 0.5 s transition blend is 0.4, so the current state weighs 0.6 and the next
    // 0.4; on a layer of weight 0.5 that becomes 0.3 and 0.2.
    const float blend = l.next >= 0 && l.duration > 0.0f ? Mathf::Clamp01(l.elapsed / l.duration) : 0.0f;
    auto add = [&](int state, double time, float w) {
      const AnimatorStateData& s = data.states[static_cast<std::size_t>(state)];
      if (!s.clip || s.clip->curves.empty()) return;
      // Wraps by the state's own length, not the clip's, to match the clock used for events and
      // exit times.
      const float t = WrapClipTime(static_cast<float>(time), s.length, StateWrap(s));
      blender_.Add(transform(), *s.clip, t, w * layerWeight, true);
    };
    add(l.state, l.time, 1.0f - blend);
    if (l.next >= 0) add(l.next, l.nextTime, blend);
  }
  blender_.Apply();
}

// The bone is looked up by path each step, and a path that finds nothing is skipped without a log
// line.
void Animator::ApplyLookAt() {
  if (lookAtWeight_ <= 0.0f || lookAtBone.empty()) return;
  Transform* bone = transform().Find(lookAtBone);
  if (!bone) return;
  const Vector3 to = lookAtPosition_ - bone->position();
  // A target closer than 0.0001 units gives no usable direction.
  if (to.sqrMagnitude() < 1e-8f) return;
  const Quaternion desired = Quaternion::LookRotation(to);
  // The two weights multiply: 0.5 and 0.8 turn the bone 0.4 of the way from its animated rotation
  // to the target.
  bone->SetRotation(Quaternion::Slerp(bone->rotation(), desired, lookAtWeight_ * lookAtHeadWeight_));
}

void Animator::Awake() {
  // A controller that is already set, for example by cloning, wins over the name.
  if (controller_ || controllerName.empty()) return;
  AnimationLibrary& library = engine().Get<AnimationLibrary>();
  SetController(library.GetController(controllerName));
  // A controller whose data was broken has been reported with its file; this one stands still.
  still_ = !controller_ && library.Refused(controllerName);
}

// The system keeps a raw pointer, so OnDisable has to run before this component is destroyed.
void Animator::OnEnable() { engine().Get<AnimationSystem>().Add(this); }

void Animator::OnDisable() {
  // TryGet with the null check lets the component be disabled when the engine has no
  // AnimationSystem to offer.
  if (auto* system = engine().TryGet<AnimationSystem>()) system->Remove(this);
}

}  // namespace lb
