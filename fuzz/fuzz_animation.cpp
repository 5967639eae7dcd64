// The animation reader, as a modder's clip and controller file reaches it: JSON text, then every
// clip and controller read member by member. Any bytes end in clips, controllers and problems: a
// clip kept has a positive length, events inside it in time order and keys in time order; a
// controller kept has layers whose states, default state and transitions all point inside them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lb::Engine* engine = [] {
    lb::Log::SetEcho(false);
    return new lb::Engine();  // kept for the whole run
  }();
  lb::DataReader reader =
      lb::DataReader::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "clips.json");
  if (!reader.ok()) {
    reader.TakeReport();
    return 0;
  }
  lb::AnimationLibrary library(*engine);
  library.SetFolder("/nonexistent/");  // only what this input holds
  library.LoadClips(reader.Root());
  library.LoadControllers(reader.Root());
  reader.TakeReport();
  auto names = [&](const char* list) {
    std::vector<std::string> out;
    const auto it = reader.document().is_object() ? reader.document().find(list) : reader.document().end();
    if (it == reader.document().end() || !it->is_array()) return out;
    for (const lb::Json& entry : *it)
      if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
        out.push_back(entry["name"].get<std::string>());
    return out;
  };
  for (const std::string& name : names("clips")) {
    if (!library.HasClip(name)) continue;
    const lb::AnimationClipPtr clip = library.GetClip(name);
    if (!clip || !(clip->length > 0.0f)) __builtin_trap();
    for (std::size_t i = 0; i < clip->events.size(); ++i) {
      const float t = clip->events[i].time;
      if (t < 0.0f || t > clip->length || (i > 0 && t < clip->events[i - 1].time)) __builtin_trap();
    }
    for (const lb::TransformCurve& curve : clip->curves)
      for (const auto* keys : {&curve.position, &curve.rotation})
        for (std::size_t i = 1; i < keys->size(); ++i)
          if ((*keys)[i].time < (*keys)[i - 1].time) __builtin_trap();
  }
  for (const std::string& name : names("controllers")) {
    if (library.Refused(name)) continue;
    const lb::AnimatorControllerPtr controller = library.GetController(name);
    if (!controller) continue;  // a later entry of the same name may have been refused
    for (const lb::AnimatorLayerData& layer : controller->layers) {
      const int states = static_cast<int>(layer.states.size());
      if (states == 0 || layer.defaultState < 0 || layer.defaultState >= states) __builtin_trap();
      for (const lb::AnimatorTransitionData& t : layer.transitions) {
        if (t.to < 0 || t.to >= states || t.from < -1 || t.from >= states) __builtin_trap();
        for (const lb::AnimatorCondition& c : t.conditions)
          if (controller->FindParameter(c.parameter) < 0) __builtin_trap();
      }
      for (const lb::AnimatorStateData& s : layer.states)
        if (!(s.length > 0.0f)) __builtin_trap();
    }
  }
  return 0;
}
