/*
 * Builds asset paths, with an environment folder ahead of the compiled-in one; the environment is
 * read on each call, and a variable set to nothing counts as unset.
 */
#include "platform/core/AssetPaths.h"

#include <cstdlib>

#ifndef LASTBELL_ASSET_DIR
#define LASTBELL_ASSET_DIR "assets"
#endif

namespace lb {

std::string AssetPaths::Root() {
  std::string root;
  if (const char* dir = std::getenv("LASTBELL_ASSET_DIR"); dir && *dir) {
    root = dir;
  } else {
    root = LASTBELL_ASSET_DIR;
  }
  if (root.back() != '/') root += '/';
  return root;
}

std::string AssetPaths::Resolve(const std::string& relative) {
  if (!relative.empty() && relative.front() == '/') return relative;
  return Root() + relative;
}

}  // namespace lb
