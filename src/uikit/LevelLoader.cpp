/*
 * Start checks the requested name and begins the load, and Update then copies the operation's
 * progress to the status line. Update does nothing until Start has stored the operation, or when
 * no status text is set.
 */
#include "uikit/LevelLoader.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Text.h"

void LevelLoader::Reflect(lb::ComponentTypeBuilder<LevelLoader>& b) {
  b.Field("fallbackScene", &LevelLoader::fallbackScene);
}

void LevelLoader::Start() {
  std::string level = lb::PlayerPrefs::GetString("LevelToLoad");
  lb::SceneManager& scenes = engine().scenes();
  if (level.empty() || scenes.IndexOf(level) < 0) {
    lb::Log::Error("Loading: the level \"" + level + "\" to load is unknown; back to " + fallbackScene);
    level = fallbackScene;
  }
  operation_ = scenes.LoadSceneAsync(level);
}

void LevelLoader::Update() {
  if (!operation_ || !statusText) return;
  // Rounded to the nearest whole percent, so a progress of 0.996 already shows 100%.
  const int percent = static_cast<int>(std::lround(operation_->progress() * 100.0f));
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  statusText->text = "Loading... " + std::to_string(percent) + "%";
}
