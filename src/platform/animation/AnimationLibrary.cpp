/*
 * Loads clips and animator controllers from a folder of JSON files and hands them out by name. The
 * lookups call EnsureLoaded, so the first one triggers the load. LoadFolder opens the files in
 * sorted order, then takes the clips of all of them before any controllers. Failures are
 * remembered in refused_ and fillMissing_, which decide whether a later lookup gets a still clip,
 * a quiet null or an error logged once.
 */
#include "platform/animation/AnimationLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"

namespace lb {

namespace {

std::string DefaultFolder() { return AssetPaths::Resolve("animation/"); }

// An entry's name when it has a usable one, without reporting anything.
std::string NameOf(const Json& entry) {
  const auto it = entry.is_object() ? entry.find("name") : entry.end();
  if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return {};
  return it->get<std::string>();
}

}  // namespace

AnimationLibrary::AnimationLibrary(Engine&) : folder_(DefaultFolder()) {}

// Clearing loaded_ makes the next lookup read the new folder. Entries already held stay, and those
// of the same name are replaced.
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
  // A direct call counts as the load, so a later lookup does not read folder_ on top of it.
  loaded_ = true;
  std::error_code ec;
  // A missing folder is not an error; the library is simply empty. The error_code overload reports
  // failure without throwing.
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  // Every *.json entry, whatever it is: a pipe, a device or a folder in a file's place is refused
  // by the reader with one line, not skipped without a word.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    if (files.size() > kMaxFiles) break;
  }
  // Directory order is unspecified. Sorting makes the result repeatable when two files define the
  // same name: the later path wins.
  std::sort(files.begin(), files.end());
  // The readers stay alive across both passes, since controllers are read from the same documents
  // after all the clips.
  std::vector<std::unique_ptr<DataReader>> readers;
  for (const std::string& path : files) {
    auto reader = std::make_unique<DataReader>(path, "Animation file");
    if (!reader->ok()) {
      // Its clips' names are unknown: whatever asks for one gets a still pose.
      reader->Finish("; what it held stays still");
      fillMissing_ = true;
      continue;
    }
    if (!reader->document().is_object()) {
      reader->Root().Problem(DataNode::Expected("an object with \"clips\" and \"controllers\"", reader->document()));
      reader->Finish();
      fillMissing_ = true;
      continue;
    }
    readers.push_back(std::move(reader));
  }
  // Clips first, so a controller may name a clip from any file.
  int loaded = 0;
  for (auto& reader : readers) loaded += LoadClips(reader->Root());
  for (auto& reader : readers) {
    loaded += LoadControllers(reader->Root());
    // Finish waits until here so that it covers the problems of both passes.
    reader->Finish();
  }
  return loaded;
}

int AnimationLibrary::LoadDocument(const Json& document, const std::string& origin) {
  DataProblems problems(origin);
  const DataNode root(document, {}, problems);
  const int loaded = LoadClips(root) + LoadControllers(root);
  problems.Flush();
  return loaded;
}

int AnimationLibrary::LoadClips(const DataNode& document) {
  int loaded = 0;
  document.Elements("clips", [&](const DataNode& c) {
    // Each clip gets its own problem list, so its lines can be merged below with a note on what
    // becomes of that clip.
    DataProblems part;
    const DataNode clip(c.json(), c.path(), part);
    if (AnimationClipPtr made = AnimationClip::Read(clip)) {
      AddClip(made);
      ++loaded;
      return;
    }
    // A broken clip holds a still pose under its name, so what plays it goes on without a word.
    const std::string name = NameOf(c.json());
    document.problems().Merge(part, name.empty() ? "; the clip is left out" : "; clip \"" + name + "\" stays still");
    if (!name.empty()) {
      const auto length = c.json().is_object() ? c.json().find("length") : c.json().end();
      // Keeps a valid authored length for the still clip, so a broken 2.5 s clip still lasts 2.5
      // s; a missing, non-numeric or out-of-range length becomes 1 s. The upper bound matches
      // kMaxClipSeconds in AnimationClip.cpp and must change with it. Still clips are not counted
      // as loaded.
      const bool usable = length != c.json().end() && length->is_number() && length->get<double>() > 0.0 &&
                          length->get<double>() <= 3600.0;
      AddClip(AnimationClip::Create(name, usable ? length->get<float>() : 1.0f));
    }
  });
  return loaded;
}

int AnimationLibrary::LoadControllers(const DataNode& document) {
  int loaded = 0;
  // Looks in clips_ directly instead of through GetClip, so a controller naming an unknown clip
  // does not get a still one made for it or log a separate error here.
  auto find = [this](const std::string& n) -> AnimationClipPtr {
    auto it = clips_.find(n);
    return it == clips_.end() ? nullptr : it->second;
  };
  document.Elements("controllers", [&](const DataNode& c) {
    DataProblems part;
    const DataNode data(c.json(), c.path(), part);
    if (AnimatorControllerPtr controller = AnimatorController::Read(data, find)) {
      AddController(controller);
      ++loaded;
      return;
    }
    // A broken controller leaves its animators still; they say nothing more about it.
    const std::string name = NameOf(c.json());
    document.problems().Merge(
        part, name.empty() ? "; the controller is left out" : "; animators of \"" + name + "\" stay still");
    if (!name.empty()) refused_.insert(name);
  });
  return loaded;
}

// True for a controller that failed to read, and for any name not loaded once some file was
// unusable, as that file may have held it.
bool AnimationLibrary::Refused(std::string_view name) {
  EnsureLoaded();
  return refused_.count(std::string(name)) > 0 || (fillMissing_ && !controllers_.count(std::string(name)));
}

void AnimationLibrary::AddClip(AnimationClipPtr clip) {
  // A clip of the same name is replaced, but players holding the earlier one keep it through their
  // own shared pointer.
  if (clip) clips_[clip->name] = std::move(clip);
}

void AnimationLibrary::AddController(AnimatorControllerPtr controller) {
  if (controller) controllers_[controller->name] = std::move(controller);
}

AnimationClipPtr AnimationLibrary::GetClip(std::string_view name) {
  EnsureLoaded();
  auto it = clips_.find(std::string(name));
  if (it != clips_.end()) return it->second;
  // The still clip is stored, so asking again returns the same object. An empty name gets none and
  // falls through to the error.
  if (fillMissing_ && !name.empty()) {
    AnimationClipPtr still = AnimationClip::Create(std::string(name), 1.0f);
    AddClip(still);
    return still;
  }
  // insert reports true only the first time, so each name is logged once. The prefix keeps a clip
  // and a controller of the same name apart in the shared set.
  if (reported_.insert("clip " + std::string(name)).second)
    Log::Error("Animation clip not found: " + std::string(name));
  return nullptr;
}

bool AnimationLibrary::HasClip(std::string_view name) {
  EnsureLoaded();
  // Must agree with GetClip: once a file was unusable, every non-empty name yields a clip.
  return clips_.count(std::string(name)) > 0 || (fillMissing_ && !name.empty());
}

AnimatorControllerPtr AnimationLibrary::GetController(std::string_view name) {
  EnsureLoaded();
  auto it = controllers_.find(std::string(name));
  if (it != controllers_.end()) return it->second;
  // Checked only after the lookup fails, so a loaded controller is returned whatever went wrong
  // elsewhere.
  if (Refused(name)) return nullptr;  // its problems were logged with its file
  if (reported_.insert("controller " + std::string(name)).second)
    Log::Error("Animator controller not found: " + std::string(name));
  return nullptr;
}

}  // namespace lb
