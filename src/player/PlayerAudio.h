#pragma once
// The player's few sound calls (footsteps, landings, ladder, damage) in one place, so the
// components stay readable and silent when no audio source is wired. Clips are named.
#include <string>

namespace lb {
class AudioSource;
class GameObject;
}  // namespace lb

namespace PlayerAudio {

// The audio source on `object`, or null.
lb::AudioSource* SourceOn(lb::GameObject& object);
// Plays `clip` once at `volume` (0..1); nothing without a source.
void PlayOneShot(lb::AudioSource* source, const std::string& clip, float volume);
bool IsPlaying(const lb::AudioSource* source);
// The source exists and is enabled.
bool IsEnabled(const lb::AudioSource* source);

}  // namespace PlayerAudio
