#pragma once
// The loading scene's driver: reads the preference "LevelToLoad" and loads that level in the
// background, showing the progress on `statusText`. An empty or unknown name is logged as an error
// and the main menu is loaded instead.
#include <memory>
#include <string>

#include "building/SceneNames.h"
#include "platform/core/GameObject.h"

namespace lb {
class Text;
class AsyncOperation;
}  // namespace lb

class LevelLoader : public lb::Component {
  LB_COMPONENT(LevelLoader)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LevelLoader>& b);

  lb::Ref<lb::Text> statusText;
  std::string fallbackScene = scene_name::MainMenu;

  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<lb::AsyncOperation> operation_;
  int shownPercent_ = -1;  // the status line is rewritten only when the whole percent changes
};
