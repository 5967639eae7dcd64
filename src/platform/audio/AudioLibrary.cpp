#include "platform/audio/AudioLibrary.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace lb {

void AudioLibrary::Register(AudioClipPtr clip) {
  if (!clip || clip->name.empty()) {
    Log::Error("AudioLibrary: a clip without a name cannot be registered");
    return;
  }
  // std::move is only a cast here; `clip` is emptied inside the assignment, after its name has
  // served as the key.
  clips_[clip->name] = std::move(clip);
}

AudioClipPtr AudioLibrary::Register(std::string name, float lengthSeconds) {
  AudioClipPtr clip = AudioClip::Create(std::move(name), lengthSeconds);
  Register(clip);
  return clip;
}

AudioClipPtr AudioLibrary::Get(std::string_view name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  if (name.empty()) return nullptr;
  if (fillWithSilence_) {
    auto& silent = standIns_[std::string(name)];
    if (!silent) silent = AudioClip::Create(std::string(name), kStandInSeconds);
    return silent;
  }
  // Once per name: a sound asked for every step must not fill the log.
  if (reported_.insert(std::string(name)).second) Log::Error("Audio clip not found: " + std::string(name));
  return nullptr;
}

bool AudioLibrary::Has(std::string_view name) const {
  return clips_.find(name) != clips_.end() || (fillWithSilence_ && !name.empty());
}

std::vector<std::string> AudioLibrary::Names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace lb
