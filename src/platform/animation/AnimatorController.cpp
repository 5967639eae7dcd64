/*
 * Builds an AnimatorController from a data node and finds its states, parameters and layers by
 * name. ReadData reads parameters before layers and, within a layer, states before transitions,
 * because later entries refer to earlier ones by name and are checked as they are read. A fault is
 * reported and reading goes on, so one load can list several problems; the problem count at the
 * end decides between the controller and null.
 */
#include "platform/animation/AnimatorController.h"

namespace lb {

// The first of several equal names wins, and case matters.
int AnimatorLayerData::FindState(std::string_view n) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

// The index also addresses Animator's values_, so the parameters must not be reordered or extended
// while an Animator runs on this controller.
int AnimatorController::FindParameter(std::string_view n) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindLayer(std::string_view n) const {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Also caps exit times, although those count passes.
constexpr float kMaxSeconds = 3600.0f;
constexpr float kMaxSpeed = 100.0f;

// A name-valued member that must be one of an enumeration's names.
template <class E>
bool ReadEnum(const DataNode& j, std::string_view key, std::string_view fallback, E& out, DataNode::Need need) {
  const std::string name = j.Text(key, fallback, need, 32);
  if (EnumFromName(name, out)) return true;
  // A missing key gets no "unknown" message here. On failure `out` keeps its earlier value.
  if (j.Has(key)) j.Problem(key, "unknown \"" + name + "\" (" + EnumNameList<E>() + ")");
  return false;
}

}  // namespace

AnimatorControllerPtr AnimatorController::ReadData(const DataNode& j) {
  if (!j.IsObject()) {
    j.Problem(DataNode::Expected("an object", j.json()));
    return nullptr;
  }
  // Compared with the count at the end instead of with 0, since the problem list may already hold
  // entries from before this call.
  const int before = j.problems().count();
  auto c = std::make_shared<AnimatorController>();
  c->name = j.Text("name", "", DataNode::Need::Required, 128, true);
  j.Elements("parameters", [&](const DataNode& p) {
    AnimatorParameter param;
    param.name = p.Text("name", "", DataNode::Need::Required, 128, true);
    ReadEnum(p, "type", "", param.type, DataNode::Need::Required);
    if (param.type == AnimatorParameterType::Float)
      param.defaultFloat = p.Float("default", 0.0f);
    else if (param.type == AnimatorParameterType::Int)
      param.defaultInt = p.Int("default", 0);
    else
      param.defaultBool = p.Bool("default", false);
    c->parameters.push_back(std::move(param));
  });
  const std::size_t layerCount = j.Elements(
      "layers",
      [&](const DataNode& l) {
        AnimatorLayerData layer;
        layer.name = l.Text("name", "", DataNode::Need::Optional, 128);
        layer.defaultWeight = l.Float("weight", 1.0f, 0.0f, 1.0f);
        const std::string defaultState = l.Text("defaultState", "", DataNode::Need::Optional, 128);
        const std::size_t states = l.Elements(
            "states",
            [&](const DataNode& s) {
              AnimatorStateData st;
              st.name = s.Text("name", "", DataNode::Need::Required, 128, true);
              st.clipName = s.Text("clip", "", DataNode::Need::Optional, 128);
              const int beforeLength = s.problems().count();
              st.length = s.Float("length", 1.0f, 0.0f, kMaxSeconds);
              // Animator divides by the length, so 0 must be refused, though the range given to
              // Float includes it. Comparing the counts avoids a second message when Float has
              // already complained.
              if (!(st.length > 0.0f) && s.problems().count() == beforeLength) s.Problem("length", "must be above 0");
              st.speed = s.Float("speed", 1.0f, -kMaxSpeed, kMaxSpeed);
              st.speedParameter = s.Text("speedParameter", "", DataNode::Need::Optional, 128);
              st.loop = s.Bool("loop", false);
              layer.states.push_back(std::move(st));
            },
            DataNode::Need::Required);
        // Reports only a list that is present but empty.
        if (states == 0 && l.Member("states").IsArray()) l.Problem("states", "a layer needs at least one state");
        // With no name given the first state is the default.
        layer.defaultState = defaultState.empty() ? 0 : layer.FindState(defaultState);
        if (layer.defaultState < 0) {
          l.Problem("defaultState", "unknown state \"" + defaultState + "\"");
          // Index 0 only lets reading continue; the problem just reported makes the result null.
          layer.defaultState = 0;
        }
        l.Elements("transitions", [&](const DataNode& t) {
          AnimatorTransitionData tr;
          const std::string from = t.Text("from", "Any", DataNode::Need::Optional, 128);
          const std::string to = t.Text("to", "", DataNode::Need::Required, 128);
          tr.hasExitTime = t.Bool("hasExitTime", false);
          tr.exitTime = t.Float("exitTime", 1.0f, 0.0f, kMaxSeconds);
          tr.duration = t.Float("duration", 0.0f, 0.0f, kMaxSeconds);
          tr.offset = t.Float("offset", 0.0f, 0.0f, 1.0f);
          tr.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
          // -1 means any state, which Advance tests as from < 0. An unknown name gives -1 too, so
          // the problem reported below is what stops a misspelt source from acting as an any-state
          // transition. A state that is itself named "Any" cannot be given as a source.
          tr.from = from == "Any" ? -1 : layer.FindState(from);
          tr.to = layer.FindState(to);
          if (from != "Any" && tr.from < 0) t.Problem("from", "unknown state \"" + from + "\"");
          if (tr.to < 0 && t.Has("to")) t.Problem("to", "unknown state \"" + to + "\"");
          t.Elements("conditions", [&](const DataNode& cj) {
            AnimatorCondition cond;
            cond.parameter = cj.Text("parameter", "", DataNode::Need::Required, 128);
            ReadEnum(cj, "mode", "If", cond.mode, DataNode::Need::Optional);
            cond.threshold = cj.Float("threshold", 0.0f);
            // Works only because the parameters were read before the layers.
            if (cj.Has("parameter") && c->FindParameter(cond.parameter) < 0)
              cj.Problem("parameter", "unknown parameter \"" + cond.parameter + "\"");
            tr.conditions.push_back(std::move(cond));
          });
          layer.transitions.push_back(std::move(tr));
        });
        c->layers.push_back(std::move(layer));
      },
      DataNode::Need::Required);
  if (layerCount == 0 && j.Member("layers").IsArray()) j.Problem("layers", "a controller needs at least one layer");
  // One new problem at any depth refuses the whole controller, so no half-read one is returned.
  return j.problems().count() == before ? c : nullptr;
}

}  // namespace lb
