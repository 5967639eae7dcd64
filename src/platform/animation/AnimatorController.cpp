/*
 * Turns controller JSON into a data object whose transitions refer to states by index, and finds
 * layers, states and parameters by name. Parsing goes in dependency order: parameters first, then
 * each layer's states, then its transitions, because conditions are checked against the parameters
 * and transition ends against the states already read. The first unusable entry ends the parse
 * with a null result and a message. Clip names are only stored here; the header's FromJson fills
 * in the clip pointers and lengths afterwards.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/JsonValues.h"

namespace lb {

// A linear search with exact comparison. With duplicate names the first state wins, so a later one
// can't be reached by name. Parse stores the index, so reordering states afterwards would break
// its transitions.
int AnimatorLayerData::FindState(std::string_view n) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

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

// A missing member leaves `out` at the default its struct gave it; only a present member that
// fails to convert is an error. Once `ok` is false, later calls do nothing, so a run of reads can
// be checked once at the end and `error` still describes the first failure.
template <class T>
void Optional(const Json& j, const char* member, T& out, std::string& error, bool& ok) {
  if (ok && j.contains(member) && !FromJson(j[member], out, error)) {
    error = std::string("\"") + member + "\": " + error;
    ok = false;
  }
}

}  // namespace

// On failure the partly filled controller is dropped with its last shared pointer, so callers get
// a complete controller or null.
AnimatorControllerPtr AnimatorController::Parse(const Json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a controller must be a JSON object";
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  bool ok = true;
  Optional(j, "name", c->name, error, ok);
  if (!ok || c->name.empty()) {
    error = "a controller needs a \"name\"";
    return nullptr;
  }
  const std::string where = "controller " + c->name + ": ";
  if (j.contains("parameters")) {
    // The comma operator sets `error` first and then yields nullptr as the return value; the same
    // form is used for the failures below.
    if (!j["parameters"].is_array()) return error = where + "\"parameters\" must be an array", nullptr;
    for (const Json& p : j["parameters"]) {
      AnimatorParameter param;
      std::string type;
      Optional(p, "name", param.name, error, ok);
      Optional(p, "type", type, error, ok);
      if (!ok || param.name.empty() || !EnumFromName(type, param.type)) {
        return error = where + "a parameter needs a \"name\" and a \"type\" (" + EnumNameList<AnimatorParameterType>() +
                       ")",
               nullptr;
      }
      if (p.contains("default")) {
        // The declared type picks which default field is read, so it has to be known first.
        // Triggers share the bool field with Bool.
        if (param.type == AnimatorParameterType::Float)
          Optional(p, "default", param.defaultFloat, error, ok);
        else if (param.type == AnimatorParameterType::Int)
          Optional(p, "default", param.defaultInt, error, ok);
        else
          Optional(p, "default", param.defaultBool, error, ok);
        if (!ok) return error = where + "parameter " + param.name + ": " + error, nullptr;
      }
      c->parameters.push_back(std::move(param));
    }
  }
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
    return error = where + "\"layers\" must be a non-empty array", nullptr;
  }
  for (const Json& l : j["layers"]) {
    AnimatorLayerData layer;
    std::string defaultState;
    Optional(l, "name", layer.name, error, ok);
    Optional(l, "weight", layer.defaultWeight, error, ok);
    Optional(l, "defaultState", defaultState, error, ok);
    if (!ok) return error = where + error, nullptr;
    // At least one state is required, which keeps the fallback default index 0 valid.
    if (!l.contains("states") || !l["states"].is_array() || l["states"].empty()) {
      return error = where + "layer " + layer.name + " needs a non-empty \"states\" array", nullptr;
    }
    for (const Json& s : l["states"]) {
      AnimatorStateData st;
      Optional(s, "name", st.name, error, ok);
      Optional(s, "clip", st.clipName, error, ok);
      Optional(s, "length", st.length, error, ok);
      Optional(s, "speed", st.speed, error, ok);
      Optional(s, "speedParameter", st.speedParameter, error, ok);
      Optional(s, "loop", st.loop, error, ok);
      // Written as a negated comparison so that a NaN length is refused as well as zero and
      // negative ones. A state that gives only a clip still passes, because its length starts at 1
      // and FromJson replaces that once the clip is found.
      if (!ok || st.name.empty() || !(st.length > 0.0f)) {
        return error = where + "a state needs a \"name\" and a \"length\" > 0" + (ok ? "" : ": " + error), nullptr;
      }
      layer.states.push_back(std::move(st));
    }
    layer.defaultState = defaultState.empty() ? 0 : layer.FindState(defaultState);
    if (layer.defaultState < 0) return error = where + "unknown default state " + defaultState, nullptr;
    if (l.contains("transitions")) {
      if (!l["transitions"].is_array()) return error = where + "\"transitions\" must be an array", nullptr;
      for (const Json& t : l["transitions"]) {
        AnimatorTransitionData tr;
        // A transition without "from" therefore starts from any state.
        std::string from = "Any", to;
        Optional(t, "from", from, error, ok);
        Optional(t, "to", to, error, ok);
        Optional(t, "hasExitTime", tr.hasExitTime, error, ok);
        Optional(t, "exitTime", tr.exitTime, error, ok);
        Optional(t, "duration", tr.duration, error, ok);
        Optional(t, "offset", tr.offset, error, ok);
        Optional(t, "canTransitionToSelf", tr.canTransitionToSelf, error, ok);
        if (!ok) return error = where + error, nullptr;
        // -1 means both "any state" and "not found", so the check below also compares the text of
        // `from`. The word "Any" is reserved here: a state with that name can't be chosen as a
        // source. A missing "to" is refused too, since no state has an empty name.
        tr.from = from == "Any" ? -1 : layer.FindState(from);
        tr.to = layer.FindState(to);
        if ((from != "Any" && tr.from < 0) || tr.to < 0) {
          return error = where + "a transition names an unknown state (" + from + " -> " + to + ")", nullptr;
        }
        if (t.contains("conditions")) {
          if (!t["conditions"].is_array()) return error = where + "\"conditions\" must be an array", nullptr;
          for (const Json& cj : t["conditions"]) {
            AnimatorCondition cond;
            std::string mode = "If";
            Optional(cj, "parameter", cond.parameter, error, ok);
            Optional(cj, "mode", mode, error, ok);
            Optional(cj, "threshold", cond.threshold, error, ok);
            if (!ok || !EnumFromName(mode, cond.mode) || c->FindParameter(cond.parameter) < 0) {
              return error = where + "a condition needs a known \"parameter\" and a \"mode\"", nullptr;
            }
            tr.conditions.push_back(std::move(cond));
          }
        }
        layer.transitions.push_back(std::move(tr));
      }
    }
    c->layers.push_back(std::move(layer));
  }
  // A successful parse leaves no text from an earlier failure in the caller's string.
  error.clear();
  return c;
}

}  // namespace lb
