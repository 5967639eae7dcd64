#pragma once
// The loading scene: shows the level's name, description and picture, a spinner and tips, then
// loads the level named by the preference "LevelToLoad" in the background. It switches the moment
// the level is ready, or with `SwitchManually` shows a prompt and waits for a key or a touch. No
// "LevelToLoad" stops the spinner with the error "Loading Error: There is no scene to load!"; a
// name no scene has is one error and the main menu is loaded instead.
#include <memory>
#include <string>
#include <vector>

#include "building/SceneNames.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace lb {
class AsyncOperation;
class Image;
class Text;
}  // namespace lb

class FadePanelControl;
class Spinner;
class TipsManager;

struct SceneInfo {
  std::string SceneName;
  std::string ShownName;  // the level's name as the player reads it; the scene's name when empty
  std::string SceneDescription;
  // The picture: drawn by the loading scene's builder under `backgroundImg` (a name it knows).
  std::string Background;
  lb::Color tint = lb::Color::white();
};

class SceneLoader : public lb::Component {
  LB_COMPONENT(SceneLoader)

 public:
  static void Reflect(lb::ComponentTypeBuilder<SceneLoader>& b);

  std::vector<SceneInfo> sceneInfos;
  lb::Ref<FadePanelControl> fadeController;
  lb::Ref<TipsManager> tipsManager;
  lb::Ref<Spinner> SpinnerGO;
  lb::Ref<lb::Text> sceneName;
  lb::Ref<lb::Text> sceneDescription;
  lb::Ref<lb::Image> backgroundImg;
  lb::Ref<lb::GameObject> manuallySwitchText;
  bool SwitchManually = false;
  int timeBeforeLoad = 0;                            // whole seconds before the load starts
  std::string fallbackScene = scene_name::MainMenu;  // loaded instead of a level no scene has the name of

  // Set when the held-back load has reached its wait for activation.
  bool LoadingDone = false;

  void Start() override;
  void AllowSceneActivation();

 private:
  lb::Routine LoadLevel(std::string scene);
  void ShowSceneInfo(const std::string& scene);

  std::shared_ptr<lb::AsyncOperation> operation_;
};
