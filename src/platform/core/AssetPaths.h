#pragma once
// Where the authored data under assets/ is found: $LASTBELL_ASSET_DIR when set (a relative folder
// is taken from the working folder), else the assets folder of the source tree the game was built
// from. Every path given out is absolute.
#include <string>

namespace lb {

class AssetPaths {
 public:
  // The assets folder, absolute, ending with "/".
  static std::string Root();
  // `relative` under the assets folder; absolute paths are returned as they are.
  static std::string Resolve(const std::string& relative);
};

}  // namespace lb
