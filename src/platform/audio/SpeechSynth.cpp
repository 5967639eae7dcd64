/*
 * Holds the process-wide speech engine behind a mutex and builds the text that describes a voice.
 */
#include "platform/audio/SpeechSynth.h"

#include <mutex>

namespace lb {

namespace {
std::mutex installMutex;
std::shared_ptr<SpeechSynth> installed;
}  // namespace

std::string SpeechVoice::Describe() const {
  // Whispering replaces the variant: the defaults with whisper on give "en+whisper r130 p50 g50".
  return language + "+" + (whisper ? std::string("whisper") : variant) + " r" + std::to_string(rate) + " p" +
         std::to_string(pitch) + " g" + std::to_string(range);
}

void SpeechSynth::Install(std::shared_ptr<SpeechSynth> synth) {
  std::lock_guard<std::mutex> lock(installMutex);
  installed = std::move(synth);
}

std::shared_ptr<SpeechSynth> SpeechSynth::Installed() {
  std::lock_guard<std::mutex> lock(installMutex);
  return installed;
}

}  // namespace lb
