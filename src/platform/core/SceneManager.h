#pragma once
// The scene registry (by name and build index, in registration order) and scene changes. A load
// requested during a frame happens at the end of that frame. A background load prepares the
// scene's data on a worker thread, reports progress, stops at 0.9 until activation is allowed, and
// then builds the scene at the end of a frame.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

class Engine;

struct SceneDefinition {
  std::string name;
  // Optional. Reads and prepares the scene's data; may run on a worker thread and must not touch
  // the engine.
  std::function<std::shared_ptr<const void>()> prepare;
  // Builds the scene's objects on the main thread from what `prepare` returned (null without it).
  std::function<void(Engine&, const std::shared_ptr<const void>&)> build;
};

class AsyncOperation {
 public:
  // 0 while preparing, 0.9 when ready to activate, 1 once the scene is active.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // While false, a prepared scene waits at 0.9 instead of activating.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  int sceneIndex = -1;
  std::future<std::shared_ptr<const void>> pending;
  std::shared_ptr<const void> prepared;
  bool ready = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  // Returns the build index of the new scene; a second scene of the same name replaces the first.
  int Register(SceneDefinition scene);
  int IndexOf(std::string_view name) const;  // -1 when unknown
  std::string NameOf(int buildIndex) const;  // empty when out of range
  int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }

  // Requests a change at the end of the current frame. False (and an error) for unknown scenes.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Null (and an error) for unknown scenes.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads at once; for start-up and tests, never from inside a frame step.
  bool LoadSceneNow(std::string_view name);

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneBuildIndex() const { return activeIndex_; }
  int loadedCount() const { return loadedCount_; }

  // Called by the engine at the end of every frame.
  void ProcessFrameEnd();

  // A headless run waits at the end of a frame for a background preparation to finish, so its
  // frames do not depend on how fast the loading thread runs (a seeded run stays reproducible).
  bool waitForPreparations = false;

 private:
  bool CheckIndex(int index, std::string_view what) const;
  void Activate(int index, const std::shared_ptr<const void>& prepared);

  Engine& engine_;
  std::vector<SceneDefinition> scenes_;
  std::string activeName_;
  int activeIndex_ = -1;
  int loadedCount_ = 0;
  int requested_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace lb
