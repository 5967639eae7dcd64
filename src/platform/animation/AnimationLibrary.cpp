/*
 * Loads animation clips and controllers from JSON files and hands them out by name. A lookup first
 * goes through EnsureLoaded, which reads the folder once; LoadFolder parses the files and feeds
 * them to LoadDocument, which stores the results in two maps through AddClip and AddController.
 * Clips must be stored before the controllers that name them, because clip names are looked up in
 * the clip map while a controller is being parsed. When two entries share a name, the one added
 * last wins.
 */
#include "platform/animation/AnimationLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"

namespace lb {

namespace {
std::string DefaultFolder() { return AssetPaths::Resolve("animation/"); }
}  // namespace

AnimationLibrary::AnimationLibrary(Engine&) : folder_(DefaultFolder()) {}

// An empty name goes back to the default folder. Nothing is read here: clearing loaded_ makes the
// next lookup load the new folder, and entries already held stay unless a new one has the same
// name.
void AnimationLibrary::SetFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folder_ = folder.empty() ? DefaultFolder() : std::move(folder);
  loaded_ = false;
}

void AnimationLibrary::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  LoadFolder(folder_);
}

int AnimationLibrary::LoadFolder(const std::string& folder) {
  // A direct call counts as the load too, so a later lookup does not read folder_ on top.
  loaded_ = true;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes it predictable which file wins when two define
  // the same name.
  std::sort(files.begin(), files.end());
  // Clips first, so a controller may name a clip from any file.
  std::vector<std::pair<std::string, Json>> documents;
  for (const auto& path : files) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, so one broken file
    // does not stop the rest.
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      Log::Error("Animation file " + path.string() + " is not a JSON object; skipped");
      continue;
    }
    documents.emplace_back(path.string(), std::move(doc));
  }
  int loaded = 0;
  for (auto& [origin, doc] : documents) {
    Json clipsOnly = Json::object();
    if (doc.contains("clips")) clipsOnly["clips"] = doc["clips"];
    loaded += LoadDocument(clipsOnly, origin);
  }
  for (auto& [origin, doc] : documents) {
    Json controllersOnly = Json::object();
    if (doc.contains("controllers")) controllersOnly["controllers"] = doc["controllers"];
    loaded += LoadDocument(controllersOnly, origin);
  }
  return loaded;
}

int AnimationLibrary::LoadDocument(const Json& document, const std::string& origin) {
  int loaded = 0;
  if (document.contains("clips")) {
    if (!document["clips"].is_array()) {
      Log::Error(origin + ": \"clips\" must be an array");
    } else {
      for (const Json& c : document["clips"]) {
        std::string error;
        if (auto clip = AnimationClip::FromJson(c, error)) {
          AddClip(clip);
          ++loaded;
        } else {
          Log::Error(origin + ": " + error);
        }
      }
    }
  }
  if (document.contains("controllers")) {
    if (!document["controllers"].is_array()) {
      Log::Error(origin + ": \"controllers\" must be an array");
    } else {
      for (const Json& c : document["controllers"]) {
        std::string error;
        // Reads the map directly: GetClip could start a folder load when LoadDocument is called on
        // its own, and would log a second error.
        auto find = [this](const std::string& n) -> AnimationClipPtr {
          auto it = clips_.find(n);
          return it == clips_.end() ? nullptr : it->second;
        };
        if (auto controller = AnimatorController::FromJson(c, find, error)) {
          AddController(controller);
          ++loaded;
        } else {
          Log::Error(origin + ": " + error);
        }
      }
    }
  }
  return loaded;
}

void AnimationLibrary::AddClip(AnimationClipPtr clip) {
  if (clip) clips_[clip->name] = std::move(clip);
}

void AnimationLibrary::AddController(AnimatorControllerPtr controller) {
  if (controller) controllers_[controller->name] = std::move(controller);
}

AnimationClipPtr AnimationLibrary::GetClip(std::string_view name) {
  EnsureLoaded();
  auto it = clips_.find(std::string(name));
  if (it != clips_.end()) return it->second;
  Log::Error("Animation clip not found: " + std::string(name));
  return nullptr;
}

bool AnimationLibrary::HasClip(std::string_view name) {
  EnsureLoaded();
  return clips_.count(std::string(name)) > 0;
}

AnimatorControllerPtr AnimationLibrary::GetController(std::string_view name) {
  EnsureLoaded();
  auto it = controllers_.find(std::string(name));
  if (it != controllers_.end()) return it->second;
  Log::Error("Animator controller not found: " + std::string(name));
  return nullptr;
}

}  // namespace lb
