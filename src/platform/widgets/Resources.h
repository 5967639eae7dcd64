#pragma once
// Sprites by resource path (a name relative to the sprites folder, without extension, '/' between
// folders: "Crosshair/Unlock"). A path is known when
//   - <sprites folder>/<path>.png exists (the texture names that file; the frontend decodes it), or
//   - <sprites folder>/sprites.json has a member "<path>": {"width": 64, "height": 64,
//     "recipe": "circle"} describing procedural art, or
//   - it was registered with RegisterSprite.
// Anything else returns null, and logs "Sprite not found: <path>" as an error the first time the
// path is asked for. Loaded sprites are cached process-wide, so the same path gives the same
// sprite. sprites.json is read through DataReader: each bad entry is one error line naming it
// ("Sprite index <file>: Crosshair/Open.width: expected a whole number from 1 to 4096, got "big""),
// and that sprite is not found; a PNG is looked at only when it is a regular file.
//
// The sprites folder defaults to $LASTBELL_ASSET_DIR/sprites/ (or "assets/sprites/" relative to
// the working folder when that variable is unset).
#include <string>
#include <string_view>

#include "platform/widgets/Sprite.h"

namespace lb {

class Resources {
 public:
  static constexpr int kMaxImageSide = 4096;  // pixels; a PNG claiming more is refused
  static SpritePtr LoadSprite(std::string_view path);
  static void RegisterSprite(std::string_view path, SpritePtr sprite);
  // Folder ending with "/"; empty text goes back to the default. Clears the cache.
  static void SetSpriteFolder(std::string folder);
  static std::string spriteFolder();
  static void ClearCache();
};

}  // namespace lb
