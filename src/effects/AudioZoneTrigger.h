#pragma once
// An ambience zone: entering it (tag "Player") fades the player's ambience source out, swaps its
// clip to `TriggerAmbience` at `TriggerAmbienceVolume` and fades back in; leaving swaps back to
// the clip and volume the source had at start. Fades move `Volume` by `TransitionSpeed` volume
// units per second, and a change asked for during a fade-in waits until that fade-in has ended.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Routine.h"

class AudioZoneTrigger : public lb::Component {
  LB_COMPONENT(AudioZoneTrigger)

 public:
  static void Reflect(lb::ComponentTypeBuilder<AudioZoneTrigger>& b);

  float TransitionSpeed = 0.5f;  // volume units per second, > 0
  lb::Ref<lb::AudioSource> AmbienceSource;
  std::string TriggerAmbience;  // clip name; empty: the zone changes nothing
  float TriggerAmbienceVolume = 0.5f;
  lb::AudioClipPtr DefaultClip;  // taken from the source at start
  float DefaultVolume = 0.0f;    // taken from the source at start
  float Volume = 0.0f;           // current volume, which the source follows every frame
  float ambienceVolume = 0.0f;   // target of the running fade-in
  float fadeIn = 0.0f, fadeOut = 0.0f;
  bool FadedOut = false, FadedIn = false;
  bool StartFadeIn = false, StartFadeOut = false;
  bool EnteredTrigger = false;
  bool Changed = false;   // the zone's clip is on the source
  bool completed = true;  // false while a change waits for a fade-in to end

  void Start() override;
  void Update() override;
  void OnTriggerEnter(lb::Collider& other) override;
  void OnTriggerExit(lb::Collider& other) override;

 private:
  void RequestChange();
  lb::Routine ChangeAmbience();
  lb::Routine ChangeAfterFadeIn();
  lb::AudioClipPtr zoneClip_;
};
