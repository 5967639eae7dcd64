#pragma once
// The clips of a run by name. Content registers them at start-up (synthesized from recipes, spoken
// lines, or just a length for headless runs); gameplay looks them up by the names its fields hold.
// Get it with engine.Get<AudioLibrary>().
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;

class AudioLibrary : public EngineSystem {
 public:
  explicit AudioLibrary(Engine&) {}

  // Adds or replaces the clip under its name. A null clip or an empty name is refused with an error.
  void Register(AudioClipPtr clip);
  // A clip with no samples, for headless runs and placeholders.
  AudioClipPtr Register(std::string name, float lengthSeconds);
  // Null (and, the first time a name is asked for, an error naming it) when there is no such clip.
  AudioClipPtr Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  // When the sounds' source could not be read at all (its error logged once), every name asked
  // for is a silent clip of kStandInSeconds instead of an error at each use.
  void FillMissingWithSilence(bool on) { fillWithSilence_ = on; }
  static constexpr float kStandInSeconds = 0.5f;
  std::vector<std::string> Names() const;
  int count() const { return static_cast<int>(clips_.size()); }

 private:
  // Transparent lookup by string_view, so a look-up per footstep does not build a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, AudioClipPtr, NameHash, std::equal_to<>> clips_;
  bool fillWithSilence_ = false;
  mutable std::unordered_map<std::string, AudioClipPtr> standIns_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace lb
