/*
 * Crossfades one audio source between two clips through silence. Trigger events only record where
 * the player is and ask for a change; the coroutines order the steps, and Update moves the volume.
 * The two sides talk through flags: a coroutine raises StartFadeOut or StartFadeIn, and Update
 * answers with FadedOut or FadedIn.
 */
#include "effects/AudioZoneTrigger.h"

#include <algorithm>

#include "effects/PlayerVolume.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void AudioZoneTrigger::Reflect(lb::ComponentTypeBuilder<AudioZoneTrigger>& b) {
  b.Field("TransitionSpeed", &AudioZoneTrigger::TransitionSpeed);
  b.Field("TriggerAmbience", &AudioZoneTrigger::TriggerAmbience);
  b.Field("TriggerAmbienceVolume", &AudioZoneTrigger::TriggerAmbienceVolume);
  b.Field("Volume", &AudioZoneTrigger::Volume);
}

void AudioZoneTrigger::Start() {
  if (!TriggerAmbience.empty()) {
    zoneClip_ = engine().Get<lb::AudioLibrary>().Get(TriggerAmbience);
    if (!zoneClip_)
      lb::Log::Error("AudioZoneTrigger: no sound named " + TriggerAmbience + " on " + gameObject().name());
  }
  if (!AmbienceSource) return;
  DefaultClip = AmbienceSource->clip;
  DefaultVolume = AmbienceSource->volume;
  ambienceVolume = DefaultVolume;
  // FadedIn also means that no change is running, so the first request can start at once.
  FadedIn = true;
}

void AudioZoneTrigger::OnTriggerEnter(lb::Collider& other) {
  if (!player_volume::IsPlayerTagged(other)) return;
  EnteredTrigger = true;
  RequestChange();
}

void AudioZoneTrigger::OnTriggerExit(lb::Collider& other) {
  // An exit without a recorded entry asks for nothing.
  if (!player_volume::IsPlayerTagged(other) || !EnteredTrigger) return;
  EnteredTrigger = false;
  RequestChange();
}

void AudioZoneTrigger::RequestChange() {
  if (!zoneClip_ || !AmbienceSource) return;
  if (FadedIn) {
    FadedIn = false;  // the change has begun: a second request now waits for its fade-in
    StartCoroutine(ChangeAmbience());
  } else if (completed) {
    completed = false;
    StartCoroutine(ChangeAfterFadeIn());
  }
}

lb::Routine AudioZoneTrigger::ChangeAfterFadeIn() {
  co_await lb::WaitUntil{[this] { return FadedIn; }};
  completed = true;
  StartCoroutine(ChangeAmbience());
}

lb::Routine AudioZoneTrigger::ChangeAmbience() {
  fadeOut = ambienceVolume;
  FadedIn = false;
  FadedOut = false;
  StartFadeIn = false;
  StartFadeOut = true;
  // The side is read after this wait, so a player who leaves during the fade-out gets the default
  // clip back at the swap.
  co_await lb::WaitUntil{[this] { return FadedOut; }};
  // The zone's clip while the player is inside it, the source's own clip once out.
  const bool toZone = EnteredTrigger;
  if (!AmbienceSource) co_return;
  AmbienceSource->clip = toZone ? zoneClip_ : DefaultClip;
  ambienceVolume = toZone ? TriggerAmbienceVolume : DefaultVolume;
  Changed = toZone;
  co_await lb::NextFrame{};
  if (!AmbienceSource) co_return;
  if (AmbienceSource->clip) AmbienceSource->Play();
  fadeIn = 0.0f;
  StartFadeIn = true;
}

void AudioZoneTrigger::Update() {
  // With speed 0.5 and a frame of 0.02 s the step is 0.01, so a fade from 0.5 to silence takes
  // about 50 frames, or one second.
  const float step = TransitionSpeed * time().deltaTime();
  if (StartFadeOut) {
    Volume = std::max(0.0f, Volume - step);
    if (Volume <= 0.0f) {
      StartFadeOut = false;
      FadedOut = true;
    }
  } else if (StartFadeIn) {
    // Capped at the target so that the last step cannot overshoot it.
    Volume = std::min(ambienceVolume, Volume + step);
    fadeIn = Volume;
    if (Volume >= ambienceVolume) {
      StartFadeIn = false;
      FadedIn = true;
    }
  }
  if (AmbienceSource) AmbienceSource->volume = Volume;
}
