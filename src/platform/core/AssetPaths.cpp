#include "platform/core/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
  // A relative folder is taken from the working folder, once here: the paths made from it are
  // absolute, so resolving one of them again gives the same path, not "assets/assets/...".
  if (root.front() != '/') {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(root, ec);
    if (!ec) root = absolute.lexically_normal().string();
  }
  if (root.back() != '/') root += '/';
  return root;
}

std::string AssetPaths::Resolve(const std::string& relative) {
  if (!relative.empty() && relative.front() == '/') return relative;
  return Root() + relative;
}

}  // namespace lb
