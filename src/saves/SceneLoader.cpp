/*
 * Runs the loading screen as one coroutine. Start resets the view and reads the preference;
 * LoadLevel settles on a scene, fills in its texts and begins the load. Without manual switching
 * the coroutine ends there, otherwise it holds `operation_` back until there is input and any fade
 * is over.
 */
#include "saves/SceneLoader.h"

#include "effects/Spinner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "uikit/FadePanelControl.h"
#include "uikit/TipsManager.h"

namespace {

constexpr float kReadyProgress = 0.9f;  // where a held-back load waits for its activation

}  // namespace

void SceneLoader::Reflect(lb::ComponentTypeBuilder<SceneLoader>& b) {
  b.Field("SwitchManually", &SceneLoader::SwitchManually);
  b.Field("timeBeforeLoad", &SceneLoader::timeBeforeLoad);
}

void SceneLoader::Start() {
  engine().time().timeScale = 1.0f;
  if (SpinnerGO && SpinnerGO->transform().parent()) SpinnerGO->transform().parent()->gameObject().SetActive(true);
  if (manuallySwitchText) manuallySwitchText->SetActive(false);
  if (tipsManager && tipsManager->TipsText) tipsManager->TipsText->gameObject().SetActive(true);
  if (!lb::PlayerPrefs::HasKey("LevelToLoad")) {
    if (SpinnerGO) SpinnerGO->isSpinning = false;
    lb::Log::Error("Loading Error: There is no scene to load!");
    return;
  }
  StartCoroutine(LoadLevel(lb::PlayerPrefs::GetString("LevelToLoad")));
}

void SceneLoader::ShowSceneInfo(const std::string& scene) {
  if (sceneName) sceneName->text = scene;
  // An empty list keeps the authored description, while a list without this scene clears it
  // further down.
  if (sceneInfos.empty()) return;
  for (const SceneInfo& info : sceneInfos) {
    if (info.SceneName != scene) continue;
    if (sceneName && !info.ShownName.empty()) sceneName->text = info.ShownName;
    if (sceneDescription) sceneDescription->text = info.SceneDescription;
    if (backgroundImg) backgroundImg->color = info.tint;
    return;
  }
  if (sceneDescription) sceneDescription->text.clear();  // the authored background stays
}

lb::Routine SceneLoader::LoadLevel(std::string scene) {
  // Checked before ShowSceneInfo, so that the texts describe the scene that is really loaded.
  if (engine().scenes().IndexOf(scene) < 0) {
    lb::Log::Error("Loading: the level \"" + scene + "\" to load is unknown; back to " + fallbackScene);
    scene = fallbackScene;
  }
  ShowSceneInfo(scene);
  if (timeBeforeLoad > 0) co_await lb::WaitForSeconds{static_cast<float>(timeBeforeLoad)};
  LoadingDone = false;
  operation_ = engine().scenes().LoadSceneAsync(scene);
  if (!operation_) {
    if (SpinnerGO) SpinnerGO->isSpinning = false;
    co_return;  // the scene manager has said why
  }
  if (!SwitchManually) co_return;  // it switches the moment the level is ready
  // Must come before the first wait on the operation, or the level could switch by itself. The
  // loop then compares with 0.9 and not 1, since a held-back load gets no further.
  operation_->allowSceneActivation = false;
  while (operation_->progress() < kReadyProgress) co_await lb::NextFrame{};
  LoadingDone = true;
  if (SpinnerGO && SpinnerGO->transform().parent()) SpinnerGO->transform().parent()->gameObject().SetActive(false);
  if (manuallySwitchText) manuallySwitchText->SetActive(true);
  if (tipsManager && tipsManager->TipsText) tipsManager->TipsText->gameObject().SetActive(false);
  while (!engine().Get<lb::Input>().anyKeyOrTouch()) co_await lb::NextFrame{};
  if (fadeController) {
    // The loop below tests the reference again each frame, so a panel that disappears during its
    // fade ends the wait.
    fadeController->FadeInPanel();
    while (fadeController && fadeController->isFading()) co_await lb::NextFrame{};
  }
  AllowSceneActivation();
}

void SceneLoader::AllowSceneActivation() {
  // Does nothing until LoadLevel has set `LoadingDone`, so an early call cannot cut the prompt
  // short. With `SwitchManually` off the flag stays false and this has no effect.
  if (LoadingDone && operation_) operation_->allowSceneActivation = true;
}
