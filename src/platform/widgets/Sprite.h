#pragma once
// A 2D image for widgets: a texture (an image file or a procedural recipe) and its size in pixels.
// Sprites are shared through std::shared_ptr; Resources::LoadSprite hands out one per path.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace lb {

class Sprite {
 public:
  std::string name;    // the resource path it was loaded by, e.g. "Crosshair/Unlock"
  TexturePtr texture;  // never null for a loaded sprite
  float pixelsPerUnit = 100.0f;
  bool procedural() const { return texture && texture->filePath.empty(); }
  int width() const { return texture ? texture->width : 0; }
  int height() const { return texture ? texture->height : 0; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace lb
