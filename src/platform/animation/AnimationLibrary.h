#pragma once
// Authored clips and controllers by name. Every *.json file of the animation folder may hold
// {"clips": [clip, ...], "controllers": [controller, ...]} (forms in AnimationClip.h and
// AnimatorController.h); clips load before controllers so states can name clips from any file.
// The folder loads on first use, each file through DataReader. What is broken is logged once,
// one line per problem naming the file and the member, and the game goes on still: a broken clip
// is a still clip of its name (no curves, no events), a broken controller leaves its animators
// still and quiet (Refused), and a file that cannot be read at all makes any clip asked for a
// still one. A name that is simply unknown is an error the first time it is asked for.
// Get it with engine.Get<AnimationLibrary>().
//
// The folder defaults to $LASTBELL_ASSET_DIR/animation/ (or "assets/animation/" relative to the
// working folder when that variable is unset).
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/EngineSystem.h"
#include "platform/storage/DataNode.h"

namespace lb {

class Engine;

class AnimationLibrary : public EngineSystem {
 public:
  explicit AnimationLibrary(Engine&);

  // Loads every file of `folder` (ending with "/"); returns the number of entries loaded.
  int LoadFolder(const std::string& folder);
  // Loads one document of clips and controllers; `origin` names it in errors.
  int LoadDocument(const Json& document, const std::string& origin);
  // The clips or the controllers of a document read elsewhere; problems go on `document`'s list.
  int LoadClips(const DataNode& document);
  int LoadControllers(const DataNode& document);
  void SetFolder(std::string folder);
  const std::string& folder() const { return folder_; }

  void AddClip(AnimationClipPtr clip);
  void AddController(AnimatorControllerPtr controller);
  // Null and an error naming the clip/controller when unknown.
  AnimationClipPtr GetClip(std::string_view name);
  AnimatorControllerPtr GetController(std::string_view name);
  bool HasClip(std::string_view name);
  // A controller of this name was broken (or its file unreadable) and its problems are logged:
  // its animators should stay still without reporting it again.
  bool Refused(std::string_view name);
  // More files than this in the folder are not looked at.
  static constexpr std::size_t kMaxFiles = 256;

 private:
  void EnsureLoaded();
  std::string folder_;
  bool loaded_ = false;
  std::unordered_map<std::string, AnimationClipPtr> clips_;
  std::unordered_map<std::string, AnimatorControllerPtr> controllers_;
  std::unordered_set<std::string> refused_;   // broken controllers by name
  std::unordered_set<std::string> reported_;  // unknown names already logged
  bool fillMissing_ = false;                  // a file could not be read: unknown clips are still ones
};

}  // namespace lb
