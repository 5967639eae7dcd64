/*
 * Registers the game's four scenes as definitions with an optional prepare step and a build step.
 * The scenes other than the school need no preparation, so their build lambdas ignore the prepared
 * value. A layout scene passes a LayoutLoadResult from prepare to build through a type-erased
 * pointer, so both lambdas must agree on that type.
 */
#include "content/GameScenes.h"

#include "building/SceneNames.h"
#include "content/LoadingScreen.h"
#include "content/MenuScenes.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace content {

std::string DefaultHeadlessScene() { return scene_name::School; }
std::string DefaultWindowedScene() { return scene_name::MainMenu; }

void RegisterScenes(lb::Engine& engine) {
  DefineGameLayers();
  auto& scenes = engine.scenes();
  scenes.Register(
      {scene_name::MainMenu, nullptr, [](lb::Engine& e, const std::shared_ptr<const void>&) { BuildMainMenu(e); }});
  // NewGameScreen::StartGame can open this scene with LoadScene(1), so registering another scene
  // ahead of it would send that call elsewhere.
  scenes.Register(
      {scene_name::Loading, nullptr, [](lb::Engine& e, const std::shared_ptr<const void>&) { BuildLoadingScreen(e); }});
  scenes.Register(MakeLayoutScene(scene_name::School, kSchoolLayoutAsset));
  scenes.Register({scene_name::Empty, nullptr, [](lb::Engine&, const std::shared_ptr<const void>&) {}});
}

lb::SceneDefinition MakeLayoutScene(std::string name, const std::string& layoutAsset) {
  lb::SceneDefinition scene;
  scene.name = std::move(name);
  // Reading and parsing run on the loading thread; only the result crosses over.
  scene.prepare = [layoutAsset]() -> std::shared_ptr<const void> {
    return std::make_shared<LayoutLoadResult>(LoadSchoolLayoutFile(lb::AssetPaths::Resolve(layoutAsset)));
  };
  // Copies scene.name, since the name parameter has already been moved from.
  scene.build = [sceneName = scene.name](lb::Engine& engine, const std::shared_ptr<const void>& prepared) {
    const auto* result = static_cast<const LayoutLoadResult*>(prepared.get());
    // A null result means nothing was prepared; a null layout means the load failed and
    // result->error says why.
    if (!result || !result->layout) {
      lb::Log::Error("Scene " + sceneName +
                     " cannot be built: " + (result ? result->error : "the layout was not read"));
      return;  // an empty scene: nothing to step, nothing to crash
    }
    BuildSchool(engine, *result->layout);
  };
  return scene;
}

}  // namespace content
