/*
 * Tests a collider's own object, not its parents, against the player's tag or body name, and
 * starts one-off clips for the trigger volumes.
 */
#include "effects/PlayerVolume.h"

#include <string>

#include "building/SceneNames.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace player_volume {

bool IsPlayerTagged(const lb::Collider& other) { return other.gameObject().tag() == scene_tag::Player; }

bool IsPlayerBody(const lb::Collider& other) { return other.gameObject().name() == scene_object::PlayerBody; }

bool PlayAt(lb::Engine& engine, std::string_view clip, const lb::Vector3& position, float volume,
            std::string_view owner) {
  // Returning before the lookup keeps a volume with no sound set from logging an error.
  if (clip.empty()) return false;
  lb::AudioClipPtr sound = engine.Get<lb::AudioLibrary>().Get(clip);
  if (!sound) {
    lb::Log::Error(std::string(owner) + ": no sound named " + std::string(clip));
    return false;
  }
  lb::AudioSource::PlayClipAtPoint(engine, sound, position, volume);
  return true;
}

}  // namespace player_volume
