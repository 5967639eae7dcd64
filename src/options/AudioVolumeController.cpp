#include "options/AudioVolumeController.h"

#include "config/ConfigManager.h"
#include "config/GameSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

void AudioVolumeController::Update() {
  // Looked up in place: this runs every frame and must not copy the text.
  const auto* game = Halvarn::Configuration::ConfigManager::ConfigDictionary().Find(GameSettings::kSection);
  const std::string* text = game ? game->Find(GameSettings::kVolume) : nullptr;
  float volume = 0.0f;
  if (text && Halvarn::Configuration::ConvertConfigValue(*text, volume))
    engine().Get<lb::AudioSystem>().SetMasterVolume(volume);
}
