/*
 * Resolves the two folders from a chain of sources: the override set in code, then
 * LASTBELL_DATA_DIR, then the XDG variables, then HOME. The path functions walk that chain afresh
 * on each call, so a changed override takes effect at once, and EnsureExist creates whatever they
 * return at that moment.
 */
#include "platform/storage/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

namespace lb {
namespace {

struct FolderState {
  std::mutex mutex;
  std::string overrideFolder;
};

// The function-local static is built on first use, so it is ready even for a caller that runs
// during static initialisation.
FolderState& State() {
  static FolderState state;
  return state;
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The returned string is copied while the lock is held; the inner block releases the lock before
// the environment is read.
std::string BaseOverride() {
  {
    std::lock_guard lock(State().mutex);
    if (!State().overrideFolder.empty()) return State().overrideFolder;
  }
  return Env("LASTBELL_DATA_DIR");
}

std::string Home() {
  const std::string home = Env("HOME");
  return home.empty() ? std::string(".") : home;
}

}  // namespace

void AppFolders::SetDataFolderOverride(const std::string& folder) {
  std::lock_guard lock(State().mutex);
  State().overrideFolder = folder;
}

std::string AppFolders::dataPath() {
  const std::string base = BaseOverride();
  if (!base.empty()) return WithSlash(base);
  std::string xdg = Env("XDG_DATA_HOME");
  if (xdg.empty()) xdg = Home() + "/.local/share";
  // With HOME=/home/user and neither override nor XDG_DATA_HOME set, this gives
  // "/home/user/.local/share/LastBell/".
  return WithSlash(WithSlash(xdg) + ProductName);
}

std::string AppFolders::documentsPath() {
  const std::string base = BaseOverride();
  if (!base.empty()) return WithSlash(WithSlash(base) + "Documents");
  std::string docs = Env("XDG_DOCUMENTS_DIR");
  if (docs.empty()) docs = Home() + "/Documents";
  return WithSlash(WithSlash(docs) + ProductName);
}

bool AppFolders::EnsureExist() {
  bool ok = true;
  for (const std::string& folder : {dataPath(), documentsPath()}) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      Log::Error("Cannot create folder " + folder + ": " + ec.message());
      ok = false;
      // The other folder is still tried, so one call reports both failures.
      continue;
    }
    // A run killed while saving leaves its temporary file beside the target; nothing else
    // would ever remove it.
    if (const int removed = FileSystem::RemoveStaleTempFiles(folder); removed > 0)
      Log::Info("Removed " + std::to_string(removed) + " temporary file(s) left by an interrupted save in " + folder);
  }
  return ok;
}

}  // namespace lb
