#pragma once
// Authored clips and controllers by name. Every *.json file of the animation folder may hold
// {"clips": [clip, ...], "controllers": [controller, ...]} (forms in AnimationClip.h and
// AnimatorController.h); clips load before controllers so states can name clips from any file.
// The folder loads on first use; a broken file or entry is reported as an error and skipped.
// Get it with engine.Get<AnimationLibrary>().
//
// The folder defaults to $LASTBELL_ASSET_DIR/animation/ (or "assets/animation/" relative to the
// working folder when that variable is unset).
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;

class AnimationLibrary : public EngineSystem {
 public:
  explicit AnimationLibrary(Engine&);

  // Loads every file of `folder` (ending with "/"); returns the number of entries loaded.
  int LoadFolder(const std::string& folder);
  // Loads one document of clips and controllers; `origin` names it in errors.
  int LoadDocument(const Json& document, const std::string& origin);
  void SetFolder(std::string folder);
  const std::string& folder() const { return folder_; }

  void AddClip(AnimationClipPtr clip);
  void AddController(AnimatorControllerPtr controller);
  // Null and an error naming the clip/controller when unknown.
  AnimationClipPtr GetClip(std::string_view name);
  AnimatorControllerPtr GetController(std::string_view name);
  bool HasClip(std::string_view name);

 private:
  void EnsureLoaded();
  std::string folder_;
  bool loaded_ = false;
  std::unordered_map<std::string, AnimationClipPtr> clips_;
  std::unordered_map<std::string, AnimatorControllerPtr> controllers_;
};

}  // namespace lb
