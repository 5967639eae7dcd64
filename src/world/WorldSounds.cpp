/*
 * Looks up clips in the engine's AudioLibrary and plays them at a point; a missing clip travels as
 * null from Find to PlayAt, which then does nothing.
 */
#include "world/WorldSounds.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace world_sounds {

lb::AudioClipPtr Find(lb::Engine& engine, const std::string& name) {
  if (name.empty()) return nullptr;
  const auto& library = engine.Get<lb::AudioLibrary>();
  // Has is asked first, so Get runs just for names the library holds.
  return library.Has(name) ? library.Get(name) : nullptr;
}

void PlayAt(lb::Engine& engine, const lb::AudioClipPtr& clip, const lb::Vector3& position, float volume) {
  if (clip) lb::AudioSource::PlayClipAtPoint(engine, clip, position, volume);
}

}  // namespace world_sounds
