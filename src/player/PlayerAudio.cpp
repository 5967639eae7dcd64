#include "player/PlayerAudio.h"

// The audio service has not been wired into the player yet: with no source every call is silent,
// which is also the documented behaviour for a rig without an audio source.
namespace PlayerAudio {

lb::AudioSource* SourceOn(lb::GameObject&) { return nullptr; }
void PlayOneShot(lb::AudioSource*, const std::string&, float) {}
bool IsPlaying(const lb::AudioSource*) { return false; }
bool IsEnabled(const lb::AudioSource* source) { return source != nullptr; }

}  // namespace PlayerAudio
