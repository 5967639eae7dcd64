/*
 * Builds animation clips from JSON or code and samples their curves at a given time. Read checks a
 * whole clip and returns null if any part adds a problem, while Create and AddEvent correct bad
 * values and log them. Sampling relies on keys sorted by time, which ReadKeys ensures for clips
 * that are read. WrapClipTime turns a player's running time into a time inside the clip.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

namespace lb {

// With length 2 and t 2.5, Loop gives 0.5, PingPong gives 1.5 on the way back, and the remaining
// modes hold at 2.
float WrapClipTime(float t, float length, WrapMode mode) {
  if (length <= 0.0f) return 0.0f;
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
  // The two checks above guarantee a key on each side of t, so hi is never the first key or the
  // end. With keys at 0, 1 and 3, t = 2 lies between 1 and 3 with f = 0.5. Where two keys share a
  // time, the later one applies from that moment, which gives a jump.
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
  // Angles need LerpAngle: from 350 to 10 degrees it turns 20 degrees through 0, where a plain
  // lerp would swing back through 180.
  return SampleKeys(rotation, t, [](const Vector3& a, const Vector3& b, float f) {
    return Vector3{Mathf::LerpAngle(a.x, b.x, f), Mathf::LerpAngle(a.y, b.y, f), Mathf::LerpAngle(a.z, b.z, f)};
  });
}

AnimationClipPtr AnimationClip::Create(std::string name, float length, WrapMode wrapMode) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  // Written as a negation so that NaN, which fails every comparison, is rejected too; isfinite
  // catches infinity.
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
  // upper_bound inserts after events of equal time, so those keep the order in which they were
  // added.
  auto at = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(at, std::move(e));
}

namespace {

constexpr float kMaxClipSeconds = 3600.0f;

void ReadKeys(const DataNode& curve, const char* member, float length, std::vector<Keyframe>& out) {
  curve.Elements(member, [&](const DataNode& k) {
    Keyframe key;
    // Keys may lie up to one length outside the clip on either side, -1 to 2 for a 1 s clip, so a
    // movement can already be under way at the clip's edge.
    key.time = k.Float("time", 0.0f, -length, 2.0f * length, DataNode::Need::Required);
    key.value = k.Value("value", Vector3{}, DataNode::Need::Required);
    out.push_back(key);
  });
  // The sort is stable so that keys sharing a time keep their file order, which decides the value
  // used there.
  std::stable_sort(out.begin(), out.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace

AnimationClipPtr AnimationClip::Read(const DataNode& j) {
  if (!j.IsObject()) {
    j.Problem(DataNode::Expected("an object", j.json()));
    return nullptr;
  }
  // The list may already hold problems from elsewhere, so success is judged by whether the count
  // grew.
  const int before = j.problems().count();
  const std::string clipName = j.Text("name", "", DataNode::Need::Required, 128, true);
  const int beforeLength = j.problems().count();
  const float length = j.Float("length", 0.0f, 0.0f, kMaxClipSeconds, DataNode::Need::Required);
  // The range given to Float includes 0, so zero is refused here, but only if the length has not
  // been reported already.
  if (!(length > 0.0f) && j.problems().count() == beforeLength) j.Problem("length", "must be above 0");
  WrapMode mode = WrapMode::Default;
  if (j.Has("wrapMode")) {
    const std::string m = j.Text("wrapMode", "Default", DataNode::Need::Optional, 32);
    if (!EnumFromName(m, mode))
      j.Problem("wrapMode", "unknown wrap mode \"" + m + "\" (" + EnumNameList<WrapMode>() + ")");
  }
  // Leaves before Create, which would replace a bad length with 1 and so give the events and keys
  // below a false range.
  if (j.problems().count() != before) return nullptr;
  auto clip = Create(clipName, length, mode);
  j.Elements("events", [&](const DataNode& e) {
    AnimationEvent ev;
    ev.time = e.Float("time", 0.0f, 0.0f, length, DataNode::Need::Required);
    ev.functionName = e.Text("function", "", DataNode::Need::Required, 128, true);
    // One argument per event: string comes before float and float before int if several are
    // present.
    if (e.Has("string")) {
      ev.stringParameter = e.Text("string", "");
      ev.argument = AnimationEvent::Argument::String;
    } else if (e.Has("float")) {
      ev.floatParameter = e.Float("float", 0.0f);
      ev.argument = AnimationEvent::Argument::Float;
    } else if (e.Has("int")) {
      ev.intParameter = e.Int("int", 0);
      ev.argument = AnimationEvent::Argument::Int;
    }
    clip->AddEvent(std::move(ev));
  });
  j.Elements("curves", [&](const DataNode& c) {
    if (!c.IsObject()) {
      c.Problem(DataNode::Expected("an object", c.json()));
      return;
    }
    TransformCurve curve;
    curve.path = c.Text("path", "", DataNode::Need::Optional, 256);
    ReadKeys(c, "position", length, curve.position);
    ReadKeys(c, "rotation", length, curve.rotation);
    clip->curves.push_back(std::move(curve));
  });
  // One bad event or curve discards the whole clip.
  return j.problems().count() == before ? clip : nullptr;
}

AnimationClipPtr AnimationClip::FromJson(const Json& j, std::string& error) {
  DataProblems problems;
  AnimationClipPtr clip = Read(DataNode(j, {}, problems));
  error.clear();
  // Two problems come out as "first; second"; a clean read leaves error empty.
  for (const std::string& line : problems.Lines()) error += (error.empty() ? "" : "; ") + line;
  return clip;
}

}  // namespace lb
