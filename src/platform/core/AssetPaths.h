#pragma once
// Where the authored data under assets/ is found: $LASTBELL_ASSET_DIR when set, else the assets
// folder of the source tree the game was built from.
#include <string>

namespace lb {

class AssetPaths {
 public:
  // The assets folder, ending with "/".
  static std::string Root();
  // `relative` under the assets folder; absolute paths are returned as they are.
  static std::string Resolve(const std::string& relative);
};

}  // namespace lb
