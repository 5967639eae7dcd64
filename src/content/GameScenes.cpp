#include "content/GameScenes.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace content {

std::string DefaultHeadlessScene() { return "Empty"; }
std::string DefaultWindowedScene() { return "Empty"; }

void RegisterScenes(lb::Engine& engine) {
  auto& scenes = engine.scenes();
  scenes.Register({"Empty", nullptr, [](lb::Engine&, const std::shared_ptr<const void>&) {}});
}

}  // namespace content
