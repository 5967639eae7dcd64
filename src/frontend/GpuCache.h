#pragma once
// GPU copies of the engine's render data: meshes (vertex and index buffers), textures (procedural
// recipes drawn at first use, PNG files decoded with stb_image) and render targets for render
// textures. Entries are keyed by the engine object and hold a weak reference to it, so a freed
// mesh or texture whose address is reused is uploaded afresh; Sweep() frees the GPU objects of
// entries whose engine object is gone (every scene change leaves thousands), and every GPU object
// is held by a GlObject handle. Lookups after the first frame do not allocate.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/GlObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace lb::frontend {

// The vertex layout of every surface draw: position, normal, uv, colour. Uploaded mesh uv have v
// flipped (v = 0 at the top of a face) to match textures stored top row first.
struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
  float r, g, b, a;
};

struct GpuMesh {
  GlVertexArray vao;
  GlBuffer vbo, ibo;
  int indexCount = 0;
  int vertexCount = 0;
};

struct GpuTarget {
  GlFramebuffer fbo;
  GlTexture color;
  GlRenderbuffer depth;
  int width = 0, height = 0;
};

class GpuCache {
 public:
  GpuCache();
  ~GpuCache() = default;
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // Mesh buffers (uploaded on first use, or again when the vertex count changed).
  const GpuMesh& Mesh(const MeshPtr& mesh);
  // A texture for sampling; white for null. Render textures give their target's colour.
  unsigned Texture(const TexturePtr& texture);
  // A procedural texture by recipe alone (materials with a recipe and no texture).
  unsigned Recipe(const std::string& recipe, int size = 64);
  unsigned White() const { return white_; }
  // Texture sampling of the quality settings: uploads are downscaled by 2^`sizeLimit` (0 full
  // size .. 3 one eighth, box-filtered) and, with `anisotropy` above 1, get mipmaps and that many
  // anisotropic taps (clamped to the driver's most; none where the driver has no anisotropic
  // filtering). Off (1) keeps the unfiltered, mipmap-free look. A change drops every uploaded
  // texture; they upload again as they are next drawn.
  void SetSampling(int sizeLimit, float anisotropy);
  int sizeLimit() const { return sizeLimit_; }
  float anisotropy() const { return anisotropy_; }
  // The driver's largest anisotropy (1 without the extension).
  float maxAnisotropy() const { return maxAnisotropy_; }

  // The render target of a render texture, (re)created at its size.
  const GpuTarget& Target(const RenderTexturePtr& texture);

  // Frees the entries whose mesh, texture or render texture is gone. Walks every entry without
  // allocating; the renderer calls it when the static scene changes and every few seconds.
  // Returns how many entries were freed.
  int Sweep();
  // Entries held now (meshes, textures, recipes, targets).
  int entryCount() const;

  // Creates a vertex array for `vbo` in the Vertex layout (and `ibo` when non-zero).
  static GlVertexArray MakeVertexArray(unsigned vbo, unsigned ibo);
  // (Re)creates `target` at `width` x `height`; its old objects are freed.
  static void MakeTarget(GpuTarget& target, int width, int height, bool depth, bool nearest);
  static void FreeTarget(GpuTarget& target) { target = GpuTarget{}; }

  int textureUploads() const { return textureUploads_; }
  int meshUploads() const { return meshUploads_; }

 private:
  struct MeshEntry {
    std::weak_ptr<lb::Mesh> owner;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<lb::Texture> owner;
    GlTexture id;
  };
  struct TargetEntry {
    std::weak_ptr<RenderTexture> owner;
    unsigned version = 0;
    GpuTarget gpu;
  };
  GlTexture Upload(const lb::Texture& texture);
  // A texture from `rgba` with the current sampling (size limit, mipmaps, anisotropy).
  GlTexture MakeSampled(int width, int height, const std::uint8_t* rgba, bool nearest, bool repeat);

  std::unordered_map<const lb::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const lb::Texture*, TextureEntry> textures_;
  std::unordered_map<std::string, GlTexture> recipes_;
  std::unordered_map<const RenderTexture*, TargetEntry> targets_;
  std::vector<Vertex> scratch_;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> reduced_;
  int sizeLimit_ = 0;
  float anisotropy_ = 1.0f;
  float maxAnisotropy_ = 1.0f;
  GlTexture white_;
  int textureUploads_ = 0;
  int meshUploads_ = 0;
};

}  // namespace lb::frontend
