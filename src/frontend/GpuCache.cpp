/*
 * Uploads meshes, textures and render targets on first request and hands back the stored GL
 * objects afterwards. A lookup goes by the engine object's address and then checks the weak owner,
 * so a new object at an old address is not mistaken for the previous one. Textures from files and
 * recipes pass through MakeSampled, which applies the current size limit and mipmaps; SetSampling
 * drops them so they are rebuilt. The scratch vectors are shared between uploads, so their
 * contents last only until the next one. Everything here, destruction included, needs the GL
 * context current.
 */
#include "frontend/GpuCache.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "frontend/ProceduralTextures.h"
#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

namespace lb::frontend {
namespace {

// GL takes a vertex attribute's byte offset into the bound buffer as a pointer.
const void* AttribOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's form
}

// Returns with the new texture still bound, which MakeSampled relies on to add mipmaps and change
// the filter.
GlTexture MakeTexture(int width, int height, const std::uint8_t* rgba, bool nearest, bool repeat) {
  GlTexture id = GlTexture::Make();
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  return id;
}

// Halves an RGBA image `times` times with a 2x2 box (odd sizes drop their last row or column).
void Reduce(int& width, int& height, const std::uint8_t* rgba, int times, std::vector<std::uint8_t>& out) {
  // `out` must not be the buffer `rgba` points into, since assign may reallocate it.
  out.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int k = 0; k < times && (width > 1 || height > 1); ++k) {
    // A width of 5 becomes 2: columns 0 to 3 are averaged and column 4 is dropped.
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
              // The clamp matters once one side is down to 1: a 1-wide image reads its single
              // column twice, so the divisor stays 4.
              const int sx = std::min(width - 1, x * 2 + dx), sy = std::min(height - 1, y * 2 + dy);
              sum += out[(static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 4 +
                         static_cast<size_t>(c)];
            }
          // Written in place: row y of the smaller image never overtakes the rows it reads.
          out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
              static_cast<std::uint8_t>((sum + 2) / 4);
        }
      }
    }
    // `out` keeps its original length; just the first width * height * 4 bytes are the image now.
    width = w;
    height = h;
  }
}

}  // namespace

GpuCache::GpuCache() {
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
    // Stays 1 if the query writes nothing. Both extensions use the same enum value, so one query
    // serves either.
    GLfloat most = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    maxAnisotropy_ = std::max(1.0f, most);
  }
  const std::uint8_t white[4] = {255, 255, 255, 255};
  // Made by MakeTexture directly, so the sampling settings do not apply to it and SetSampling
  // leaves it alone.
  white_ = MakeTexture(1, 1, white, true, true);
  scratch_.reserve(4096);
}

GlVertexArray GpuCache::MakeVertexArray(unsigned vbo, unsigned ibo) {
  GlVertexArray vao = GlVertexArray::Make();
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The element buffer binding is stored in the vertex array itself, while the vertex buffer is
  // captured by each glVertexAttribPointer call below; both therefore have to be bound after the
  // vertex array.
  if (ibo) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, AttribOffset(offsetof(Vertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, AttribOffset(offsetof(Vertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, AttribOffset(offsetof(Vertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, AttribOffset(offsetof(Vertex, r)));
  glBindVertexArray(0);
  return vao;
}

// Returns the stored buffers when the owner and the vertex count both match. An edit that keeps
// the vertex count does not trigger an upload. The reference stays valid as other meshes are
// added, because unordered_map does not move its elements, but it ends when Sweep erases the
// entry.
const GpuMesh& GpuCache::Mesh(const MeshPtr& mesh) {
  // Its handles hold name 0, so destroying it at program exit makes no GL call.
  static const GpuMesh kEmpty;
  if (!mesh) return kEmpty;
  auto it = meshes_.find(mesh.get());
  const int count = static_cast<int>(mesh->vertices.size());
  if (it != meshes_.end() && !it->second.owner.expired() && it->second.owner.lock() == mesh &&
      it->second.gpu.vertexCount == count)
    return it->second.gpu;
  if (it == meshes_.end()) it = meshes_.emplace(mesh.get(), MeshEntry{}).first;
  MeshEntry& e = it->second;
  e.owner = mesh;
  if (!mesh->IsValid()) {
    Log::Error("Renderer: mesh \"" + mesh->name + "\" is malformed and is not drawn");
    // With the count recorded, the next lookup is a hit: the error is logged once rather than
    // every frame, and zero indices leave nothing to draw.
    e.gpu.indexCount = 0;
    e.gpu.vertexCount = count;
    return e.gpu;
  }
  scratch_.resize(mesh->vertices.size());
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    const Vector3& p = mesh->vertices[i];
    // Missing normals point up and missing uv are (0, 0), so a mesh with shorter arrays still
    // fills every vertex.
    const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
    const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2();
    // Mesh v runs up a face; texture rows are stored top row first, so v flips here.
    scratch_[i] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, 1.0f - uv.y, 1, 1, 1, 1};
  }
  // Later uploads refill the same buffers, so the vertex array made here keeps pointing at the
  // right names.
  if (!e.gpu.vbo) {
    e.gpu.vbo = GlBuffer::Make();
    e.gpu.ibo = GlBuffer::Make();
    e.gpu.vao = MakeVertexArray(e.gpu.vbo, e.gpu.ibo);
  }
  // Binding an index buffer while a vertex array is bound would replace that array's own index
  // buffer, so it is unbound first.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  e.gpu.indexCount = static_cast<int>(mesh->indices.size());
  e.gpu.vertexCount = count;
  ++meshUploads_;
  return e.gpu;
}

// The key is the recipe text alone, so `size` counts only when the texture is first made; later
// calls get that texture whatever size they pass.
unsigned GpuCache::Recipe(const std::string& recipe, int size) {
  auto it = recipes_.find(recipe);
  if (it != recipes_.end()) return it->second;
  if (!GenerateProceduralTexture(recipe, size, size, pixels_))
    Log::Warning("Renderer: unknown texture recipe \"" + recipe + "\", drawn plain");
  const unsigned id = recipes_.emplace(recipe, MakeSampled(size, size, pixels_.data(), true, true)).first->second;
  ++textureUploads_;
  return id;
}

// Tries the sources in order: the image file, then pixels held in memory, then the procedural
// recipe. A file that fails to load falls through to the other two.
GlTexture GpuCache::Upload(const lb::Texture& texture) {
  const bool nearest = texture.filterMode == FilterMode::Point;
  const bool repeat = texture.wrapMode == TextureWrapMode::Repeat;
  if (!texture.filePath.empty()) {
    // Through the guarded read: a regular file of at most kMaxImageBytes, never a pipe or a device.
    constexpr std::size_t kMaxImageBytes = 64u << 20;
    std::string bytes, why;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = nullptr;
    // The stb_image call takes its length as an int, hence the second test. The final 4 asks for
    // RGBA whatever channels the file has, matching the upload format.
    if (FileSystem::ReadAllText(texture.filePath, bytes, why, kMaxImageBytes) &&
        bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()))
      data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w,
                                   &h, &channels, 4);
    if (data) {
      GlTexture id = MakeSampled(w, h, data, nearest, repeat);
      // glTexImage2D has already copied the pixels, so the decoded image can go.
      stbi_image_free(data);
      return id;
    }
    // `why` stays empty when the file was read but could not be decoded, and the brackets are then
    // left out.
    Log::Error("Renderer: cannot read image " + texture.filePath + (why.empty() ? "" : " (" + why + ")") +
               ", drawn plain");
  }
  // Used only when the byte count fits exactly: 16x16 needs 1024 bytes. These go to MakeTexture,
  // so the size limit and mipmaps do not apply to them.
  if (texture.width > 0 && texture.height > 0 &&
      texture.pixels.size() == static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4)
    return MakeTexture(texture.width, texture.height, texture.pixels.data(), nearest, repeat);
  if (!GenerateProceduralTexture(texture.proceduralRecipe, texture.width, texture.height, pixels_))
    Log::Warning("Renderer: unknown texture recipe \"" + texture.proceduralRecipe + "\" for " + texture.name);
  // The upload reads width * height * 4 bytes from pixels_, so this clamp to 1..1024 has to agree
  // with the size the generator fills.
  return MakeSampled(std::max(1, std::min(texture.width, 1024)), std::max(1, std::min(texture.height, 1024)),
                     pixels_.data(), nearest, repeat);
}

GlTexture GpuCache::MakeSampled(int width, int height, const std::uint8_t* rgba, bool nearest, bool repeat) {
  const std::uint8_t* data = rgba;
  // At limit 0 the caller's pixels are uploaded directly, without a copy. At limit 2 a 64x64 image
  // goes up as 16x16.
  if (sizeLimit_ > 0) {
    Reduce(width, height, rgba, sizeLimit_, reduced_);
    data = reduced_.data();
  }
  GlTexture id = MakeTexture(width, height, data, nearest, repeat);
  if (anisotropy_ > 1.0f) {
    // Works on the texture MakeTexture left bound, and has to run before a mipmap filter is of
    // use: without the levels the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Near texels stay sharp squares; far ones blend between mip levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    // Asking for 16 on a driver that offers 8 sets 8. Without the extension the parameter is
    // skipped, but the mipmaps remain.
    if (maxAnisotropy_ > 1.0f)
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisotropy_, maxAnisotropy_));
  }
  return id;
}

void GpuCache::SetSampling(int sizeLimit, float anisotropy) {
  // Clamped before the comparison, so (5, 0) counts as (3, 1) and repeating it does not drop the
  // textures again.
  sizeLimit = std::clamp(sizeLimit, 0, 3);
  anisotropy = std::max(1.0f, anisotropy);
  if (sizeLimit == sizeLimit_ && anisotropy == anisotropy_) return;
  sizeLimit_ = sizeLimit;
  anisotropy_ = anisotropy;
  // Deletes the GL textures at once, so names handed out earlier by Texture or Recipe must be
  // looked up again. Render targets are kept.
  textures_.clear();
  recipes_.clear();
}

unsigned GpuCache::Texture(const TexturePtr& texture) {
  if (!texture) return white_;
  // Render textures live in targets_ alone; the name returned changes when the target is rebuilt,
  // so it should be fetched for each use.
  if (texture->isRenderTexture()) return Target(std::static_pointer_cast<RenderTexture>(texture)).color;
  auto it = textures_.find(texture.get());
  // Only the owner is compared, so changing the pixels of a texture already uploaded does not
  // refresh it.
  if (it != textures_.end() && it->second.owner.lock() == texture) return it->second.id;
  if (it == textures_.end()) it = textures_.emplace(texture.get(), TextureEntry{}).first;
  it->second.owner = texture;
  // The new texture is complete before the move assignment deletes the one this entry held.
  it->second.id = Upload(*texture);
  ++textureUploads_;
  return it->second.id;
}

// Frees the old objects first, then builds colour, optional depth and framebuffer. The colour
// contents are undefined until something is drawn or cleared. An incomplete target is logged but
// kept.
void GpuCache::MakeTarget(GpuTarget& t, int width, int height, bool depth, bool nearest) {
  FreeTarget(t);
  t.width = width;
  t.height = height;
  t.color = GlTexture::Make();
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps, which this texture lacks, so a filter has to be
  // set for it to be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.fbo = GlFramebuffer::Make();
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (depth) {
    t.depth = GlRenderbuffer::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Renderer: render target " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
  // Leaves the default framebuffer bound, so a caller in the middle of a pass has to bind its own
  // again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// `texture` must not be null. A changed version or a new owner rebuilds the target. Since Texture
// also comes through here, looking up a render texture can change the framebuffer binding.
const GpuTarget& GpuCache::Target(const RenderTexturePtr& texture) {
  auto it = targets_.find(texture.get());
  if (it != targets_.end() && it->second.owner.lock() == texture && it->second.version == texture->version &&
      it->second.gpu.fbo)
    return it->second.gpu;
  if (it == targets_.end()) it = targets_.emplace(texture.get(), TargetEntry{}).first;
  TargetEntry& e = it->second;
  e.owner = texture;
  e.version = texture->version;
  // Sizes below 1 become 1. Any positive depthBits gives the same 24-bit depth buffer; zero gives
  // none.
  MakeTarget(e.gpu, std::max(1, texture->width), std::max(1, texture->height), texture->depthBits > 0,
             texture->filterMode == FilterMode::Point);
  return e.gpu;
}

int GpuCache::Sweep() {
  int freed = 0;
  auto sweep = [&](auto& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.owner.expired()) {
        // Erasing runs the handles' destructors, which delete the GL objects; erase returns the
        // next entry, so the loop does not advance here.
        it = entries.erase(it);
        ++freed;
      } else {
        ++it;
      }
    }
  };
  // Recipes are left out because they have no owner to expire; they stay until SetSampling clears
  // them.
  sweep(meshes_);
  sweep(textures_);
  sweep(targets_);
  return freed;
}

// Entries whose owner is gone still count until the next Sweep.
int GpuCache::entryCount() const {
  return static_cast<int>(meshes_.size() + textures_.size() + recipes_.size() + targets_.size());
}

}  // namespace lb::frontend
