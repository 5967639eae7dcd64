/*
 * Builds clips from code or JSON and evaluates their curves at a given time. FromJson checks an
 * authored clip, creates it and fills in its events and curve keys, both held in time order, which
 * the binary search in SampleKeys relies on. WrapClipTime maps a running time into the clip, and
 * the curve samplers interpolate between the keys on either side. Malformed JSON yields null and a
 * message, whereas Create and AddEvent log a bad value and correct it.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace lb {

float WrapClipTime(float t, float length, WrapMode mode) {
  if (length <= 0.0f) return 0.0f;
  // For length 2 and t 3.5, Loop gives 1.5, PingPong 0.5 on the way back, and the remaining modes
  // hold at 2.
  switch (mode) {
    case WrapMode::Loop:
      return Mathf::Repeat(t, length);
    case WrapMode::PingPong:
      return Mathf::PingPong(t, length);
    default:
      return Mathf::Clamp(t, 0.0f, length);
  }
}

namespace {
template <class Lerp>
Vector3 SampleKeys(const std::vector<Keyframe>& keys, float t, Lerp&& lerp) {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two returns above guarantee that it is neither the first
  // key nor the end, so hi - 1 is valid. With keys at 0, 1 and 3, t 1.5 lies between 1 and 3 and f
  // is 0.25. Where two keys share a time, the later one in the list becomes lo, so the value steps
  // there.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
  return lerp(lo->value, hi->value, f);
}
}  // namespace

Vector3 TransformCurve::SamplePosition(float t) const {
  return SampleKeys(position, t,
                    [](const Vector3& a, const Vector3& b, float f) { return Vector3::LerpUnclamped(a, b, f); });
}

Vector3 TransformCurve::SampleRotation(float t) const {
  // Each angle takes the shorter way round: halfway from 350 to 10 degrees is 360, not 180.
  return SampleKeys(rotation, t, [](const Vector3& a, const Vector3& b, float f) {
    return Vector3{Mathf::LerpAngle(a.x, b.x, f), Mathf::LerpAngle(a.y, b.y, f), Mathf::LerpAngle(a.z, b.z, f)};
  });
}

AnimationClipPtr AnimationClip::Create(std::string name, float length, WrapMode wrapMode) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  // Written as a negated comparison so that NaN is rejected too; isfinite then catches infinity.
  if (!(length > 0.0f) || !std::isfinite(length)) {
    Log::Error("AnimationClip " + c->name + ": length must be > 0; using 1");
    length = 1.0f;
  }
  c->length = length;
  c->wrapMode = wrapMode;
  return c;
}

void AnimationClip::AddEvent(AnimationEvent e) {
  if (e.time < 0.0f || e.time > length) {
    Log::Error("AnimationClip " + name + ": event " + e.functionName + " at " + std::to_string(e.time) +
               " s is outside the clip; clamped");
    e.time = Mathf::Clamp(e.time, 0.0f, length);
  }
  // Inserting after events of equal time keeps them in the order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(at, std::move(e));
}

namespace {
bool ReadKeys(const Json& j, const char* member, std::vector<Keyframe>& out, std::string& error) {
  // An absent member is no error: a curve may have only positions or only rotations, and the other
  // list stays empty.
  if (!j.contains(member)) return true;
  const Json& keys = j[member];
  if (!keys.is_array()) {
    error = std::string("\"") + member + "\" must be an array";
    return false;
  }
  for (const Json& k : keys) {
    Keyframe key;
    if (!k.is_object() || !k.contains("time") || !FromJson(k["time"], key.time, error) || !k.contains("value") ||
        !FromJson(k["value"], key.value, error)) {
      error = std::string("a key of \"") + member + "\" needs \"time\" and \"value\" {x, y, z}" +
              (error.empty() ? "" : ": " + error);
      return false;
    }
    out.push_back(key);
  }
  // The stable sort keeps the authored order of keys with equal times, which decides the two sides
  // of a step.
  std::stable_sort(out.begin(), out.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}
}  // namespace

AnimationClipPtr AnimationClip::FromJson(const Json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a clip must be a JSON object";
    return nullptr;
  }
  std::string clipName;
  if (!j.contains("name") || !lb::FromJson(j["name"], clipName, error) || clipName.empty()) {
    error = "a clip needs a \"name\"";
    return nullptr;
  }
  float length = 0.0f;
  if (!j.contains("length") || !lb::FromJson(j["length"], length, error) || !(length > 0.0f)) {
    error = "clip " + clipName + ": \"length\" must be a number > 0";
    return nullptr;
  }
  WrapMode mode = WrapMode::Default;
  if (j.contains("wrapMode")) {
    std::string m;
    if (!lb::FromJson(j["wrapMode"], m, error) || !EnumFromName(m, mode)) {
      error = "clip " + clipName + ": unknown wrapMode";
      return nullptr;
    }
  }
  // The clip has to exist with its final length before events are added, because AddEvent clamps
  // their times to it.
  auto clip = Create(clipName, length, mode);
  if (j.contains("events")) {
    if (!j["events"].is_array()) {
      error = "clip " + clipName + ": \"events\" must be an array";
      return nullptr;
    }
    for (const Json& e : j["events"]) {
      AnimationEvent ev;
      if (!e.is_object() || !e.contains("time") || !lb::FromJson(e["time"], ev.time, error) ||
          !e.contains("function") || !lb::FromJson(e["function"], ev.functionName, error)) {
        error = "clip " + clipName + ": an event needs \"time\" and \"function\"";
        return nullptr;
      }
      // An event carries one argument at most, tried in the order string, float, int. With both
      // "float" and "int" given, a readable float wins; a value that cannot be converted falls
      // through to the next.
      if (e.contains("string") && lb::FromJson(e["string"], ev.stringParameter, error))
        ev.argument = AnimationEvent::Argument::String;
      else if (e.contains("float") && lb::FromJson(e["float"], ev.floatParameter, error))
        ev.argument = AnimationEvent::Argument::Float;
      else if (e.contains("int") && lb::FromJson(e["int"], ev.intParameter, error))
        ev.argument = AnimationEvent::Argument::Int;
      clip->AddEvent(std::move(ev));
    }
  }
  if (j.contains("curves")) {
    if (!j["curves"].is_array()) {
      error = "clip " + clipName + ": \"curves\" must be an array";
      return nullptr;
    }
    for (const Json& c : j["curves"]) {
      TransformCurve curve;
      if (!c.is_object()) {
        error = "clip " + clipName + ": a curve must be an object";
        return nullptr;
      }
      if (c.contains("path") && !lb::FromJson(c["path"], curve.path, error)) return nullptr;
      if (!ReadKeys(c, "position", curve.position, error) || !ReadKeys(c, "rotation", curve.rotation, error)) {
        error = "clip " + clipName + ": " + error;
        return nullptr;
      }
      clip->curves.push_back(std::move(curve));
    }
  }
  // An event argument that failed to convert may have left text in error although the clip is
  // accepted, so success clears it.
  error.clear();
  return clip;
}

}  // namespace lb
