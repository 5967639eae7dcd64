#include "saves/GameData.h"

#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"

lb::Ref<GameData> GameData::instance;

void GameData::Reflect(lb::ComponentTypeBuilder<GameData>& b) {
  b.Field("gameOpenFirstTime", &GameData::gameOpenFirstTime);
}

void GameData::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void GameData::Start() {
  // A copy destroyed in Awake still starts before the end of its frame: only the kept one starts
  // the ads layer, once per run.
  if (instance.get() != this) return;
  lb::Ads& ads = engine().Get<lb::Ads>();
  ads.Initialize();
  ads.ShowBanner();
}
