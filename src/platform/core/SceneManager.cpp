/*
 * Keeps the list of scene definitions and swaps the active scene. LoadScene only stores an index
 * and LoadSceneAsync queues an operation; ProcessFrameEnd later turns at most one of these per
 * call into Activate, which unloads the old objects and builds the new ones. LoadSceneNow goes
 * straight to Activate.
 */
#include "platform/core/SceneManager.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace lb {

// Callers may still share an operation, so its future is waited for here; no preparation outlives
// the manager.
SceneManager::~SceneManager() {
  for (auto& op : async_) {
    if (op->pending.valid()) op->pending.wait();
  }
}

int SceneManager::Register(SceneDefinition scene) {
  const int existing = IndexOf(scene.name);
  if (existing >= 0) {
    // Replacing in place keeps the index, so a stored request or queued operation still names a
    // valid slot.
    scenes_[static_cast<size_t>(existing)] = std::move(scene);
    return existing;
  }
  scenes_.push_back(std::move(scene));
  return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
  return scenes_[static_cast<size_t>(buildIndex)].name;
}

bool SceneManager::CheckIndex(int index, std::string_view what) const {
  if (index >= 0 && index < sceneCountInBuildSettings()) return true;
  Log::Error("Scene '" + std::string(what) +
             "' couldn't be loaded because it has not been added to the build settings");
  return false;
}

bool SceneManager::LoadScene(std::string_view name) {
  const int index = IndexOf(name);
  if (!CheckIndex(index, name)) return false;
  // One slot only: a later request in the same frame overwrites this one.
  requested_ = index;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!CheckIndex(buildIndex, std::to_string(buildIndex))) return false;
  requested_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = IndexOf(name);
  if (!CheckIndex(index, name)) return nullptr;
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!CheckIndex(buildIndex, std::to_string(buildIndex))) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->sceneIndex = buildIndex;
  const auto& prepare = scenes_[static_cast<size_t>(buildIndex)].prepare;
  if (prepare) {
    // std::async copies the function, so the worker is unaffected if Register later replaces the
    // entry or grows the list.
    op->pending = std::async(std::launch::async, prepare);
  } else {
    op->ready = true;
  }
  async_.push_back(op);
  return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  const int index = IndexOf(name);
  if (!CheckIndex(index, name)) return false;
  const auto& def = scenes_[static_cast<size_t>(index)];
  Activate(index, def.prepare ? def.prepare() : nullptr);
  return true;
}

void SceneManager::Activate(int index, const std::shared_ptr<const void>& prepared) {
  // Copy: the builder may register scenes.
  const SceneDefinition def = scenes_[static_cast<size_t>(index)];
  engine_.UnloadSceneObjects();
  activeName_ = def.name;
  activeIndex_ = index;
  ++loadedCount_;
  engine_.BeginSceneBuild();
  if (def.build) def.build(engine_, prepared);
  engine_.EndSceneBuild();
}

void SceneManager::ProcessFrameEnd() {
  // Background loads: collect finished preparations, activate the first one allowed to.
  for (size_t i = 0; i < async_.size(); ++i) {
    auto op = async_[i];
    if (!op->ready && op->pending.valid() && waitForPreparations) op->pending.wait();
    if (!op->ready && op->pending.valid() &&
        op->pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      // get() empties the future and rethrows whatever the preparation threw; `ready` marks the
      // result as taken on later frames.
      op->prepared = op->pending.get();
      op->ready = true;
    }
    if (op->ready) op->progress_ = 0.9f;
    // An operation that is held back does not block the queue: with A held and B ready, B
    // activates and A stays.
    if (op->ready && op->allowSceneActivation) {
      // Removed before the build, since the builder may queue further loads and shift this list.
      async_.erase(async_.begin() + static_cast<long>(i));
      // Drops a plain request made earlier, yet one made by the builder during Activate survives
      // until the next call.
      requested_ = -1;
      Activate(op->sceneIndex, op->prepared);
      op->progress_ = 1.0f;
      op->done_ = true;
      return;
    }
  }
  if (requested_ >= 0) {
    const int index = requested_;
    requested_ = -1;
    const auto& def = scenes_[static_cast<size_t>(index)];
    // Without a background load, the preparation runs here and blocks the calling thread.
    Activate(index, def.prepare ? def.prepare() : nullptr);
  }
}

}  // namespace lb
