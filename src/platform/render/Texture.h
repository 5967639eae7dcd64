#pragma once
// An image the renderer samples. Headless it is a description only: a size and, for generated art,
// the name of the procedural recipe the renderer draws it from (e.g. "noise", "checker", "brick",
// "wood", "blood"). Textures are shared by materials and sprites through std::shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lb {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  Texture() = default;
  Texture(std::string name, int width, int height) : name(std::move(name)), width(width), height(height) {}
  virtual ~Texture() = default;

  virtual bool isRenderTexture() const { return false; }

  std::string name;
  int width = 64;                // pixels, >= 1
  int height = 64;               // pixels, >= 1
  std::string proceduralRecipe;  // empty: loaded from `filePath`
  std::string filePath;          // image file (PNG) for authored art; empty for procedural art
  // Pixels made in code (RGBA8, rows from the top, width * height * 4 bytes); when filled they are
  // drawn instead of the recipe.
  std::vector<std::uint8_t> pixels;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Point;  // the low-resolution look samples nearest texels
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace lb
