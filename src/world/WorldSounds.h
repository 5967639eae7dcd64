#pragma once
// Sound clips of world objects by the names their fields hold. An empty name or a clip the run
// does not have is skipped silently (authored sounds are optional).
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
}

namespace world_sounds {
// The clip named `name`, or null when the name is empty or unknown.
lb::AudioClipPtr Find(lb::Engine& engine, const std::string& name);
// Plays `clip` at `position`; nothing for a null clip.
void PlayAt(lb::Engine& engine, const lb::AudioClipPtr& clip, const lb::Vector3& position, float volume);
}  // namespace world_sounds
