/*
 * Turns the layout's water, ambience, scare-sound and jump-scare entries into trigger volumes
 * under the features parent, each with the effect component for its kind. The layout supplies
 * places, sizes and clips, and an entry with an empty name gets a default one. Volumes of a kind
 * can share an object through a pointer: water volumes hold one splash template, ambience zones
 * one audio source.
 */
#include "content/school/WaterBuilder.h"

#include "building/SceneNames.h"
#include "content/school/SchoolBuildContext.h"
#include "effects/AudioZoneTrigger.h"
#include "effects/DestroyParticle.h"
#include "effects/Jumpscare.h"
#include "effects/TriggerSound.h"
#include "effects/WaterTrigger.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

namespace {
constexpr float kSplashSeconds = 1.0f;
}  // namespace

void WaterBuilder::BuildWater() {
  GameObject* splash = context_.engine.CreateTemplate("WaterSplash");
  splash->AddComponent<DestroyParticle>()->destroyAfter = kSplashSeconds;
  // If the library returns no clip, the template goes without an audio source but keeps its
  // DestroyParticle.
  if (lb::AudioClipPtr clip = context_.engine.Get<lb::AudioLibrary>().Get("Footstep_Water_2")) {
    auto* splashSound = splash->AddComponent<lb::AudioSource>();
    splashSound->clip = clip;
    splashSound->spatialBlend = 1.0f;
  }
  for (const auto& w : context_.layout.water) {
    GameObject* volume =
        context_.Trigger(context_.features, w.name.empty() ? "Water" : w.name, scene_tag::Water, w.center, w.size);
    auto* water = volume->AddComponent<WaterTrigger>();
    water->WaterSplash = splash;
    water->foamHeight = 0.02f - 0.15f;  // the drawn surface sits 0.15 m under the volume's top
    // Centre plus half the height gives the volume's top: with centre y 1 and height 2, the
    // surface is centred at 1 + 1 - 0.15 = 1.85.
    GameObject* surface =
        context_.Box(context_.features, "WaterSurface", w.center + Vector3::up() * (w.size.y * 0.5f - 0.15f),
                     {w.size.x, 0.02f, w.size.z}, "water", false);
    surface->SetTag(scene_tag::Water);
  }
}

void WaterBuilder::BuildSoundVolumes() {
  const SchoolLayout& layout = context_.layout;
  if (!layout.ambienceZones.empty()) {
    // The player's ambience: one looping 2D source the zones fade and swap.
    GameObject* ambience = context_.Child(context_.root, "Ambience", Vector3::zero());
    auto* source = ambience->AddComponent<lb::AudioSource>();
    source->loop = true;
    // Starts stopped and at zero volume, with no clip set here; the clip and target volume sit on
    // the zones, which need this source to exist before the loop.
    source->playOnAwake = false;
    source->volume = 0.0f;
    for (const auto& z : layout.ambienceZones) {
      GameObject* volume = context_.Trigger(context_.features, z.name.empty() ? "AmbienceZone" : z.name,
                                            scene_tag::Untagged, z.center, z.size);
      auto* zone = volume->AddComponent<AudioZoneTrigger>();
      zone->AmbienceSource = source;
      zone->TriggerAmbience = z.clip;
      zone->TriggerAmbienceVolume = z.volume;
    }
  }
  for (const auto& s : layout.scareSounds) {
    GameObject* volume = context_.Trigger(context_.features, s.name.empty() ? "ScareSound" : s.name,
                                          scene_tag::Untagged, s.center, s.size);
    volume->AddComponent<TriggerSound>()->m_Sound = s.clip;
  }
  // Unlike the scare sounds above, these entries pass on a volume as well as a clip.
  for (const auto& s : layout.jumpScares) {
    GameObject* volume =
        context_.Trigger(context_.features, s.name.empty() ? "JumpScare" : s.name, "Untagged", s.center, s.size);
    auto* scare = volume->AddComponent<Jumpscare>();
    scare->AnimationSound = s.clip;
    scare->SoundVolume = s.volume;
  }
}

}  // namespace content
