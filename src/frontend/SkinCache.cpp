/*
 * Turns a skinned mesh into interleaved vertex and index buffers on the GPU and hands the same
 * ones back on later lookups. Mesh does all the work: it checks the entry, packs the vertices into
 * a scratch array shared by all meshes, creates the GL objects if the entry has none, and uploads.
 * It needs a current GL context and leaves no vertex array bound after an upload.
 */
#include "frontend/SkinCache.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/core/Log.h"

namespace lb::frontend {

SkinCache::~SkinCache() = default;  // the handles free their buffers

// The returned reference survives later lookups, since unordered_map does not move its elements
// when it grows.
const GpuMesh& SkinCache::Mesh(const MeshPtr& mesh) {
  static const GpuMesh kEmpty;
  if (!mesh) return kEmpty;
  auto it = entries_.find(mesh.get());
  const int count = static_cast<int>(mesh->vertices.size());
  // An expired owner locks to null and so never matches a live mesh at the same address. Edits
  // that keep the vertex count are not noticed.
  if (it != entries_.end() && it->second.owner.lock() == mesh && it->second.gpu.vertexCount == count)
    return it->second.gpu;
  if (it == entries_.end()) it = entries_.emplace(mesh.get(), Entry{}).first;
  Entry& e = it->second;
  e.owner = mesh;
  // Recorded before the validity test, so a malformed mesh matches on the next lookup and is not
  // logged again; its index count of 0 draws nothing.
  e.gpu.vertexCount = count;
  e.gpu.indexCount = 0;
  if (!mesh->IsValid()) {
    Log::Error("Renderer: skinned mesh \"" + mesh->name + "\" is malformed and is not drawn");
    return e.gpu;
  }
  scratch_.resize(mesh->vertices.size());
  for (size_t i = 0; i < mesh->vertices.size(); ++i) {
    const Vector3& p = mesh->vertices[i];
    // Short or absent arrays fall back per vertex: normal up, uv zero, colour white and a default
    // bone weight.
    const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
    const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2();
    const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
    const BoneWeight w = i < mesh->boneWeights.size() ? mesh->boneWeights[i] : BoneWeight{};
    SkinVertex& v = scratch_[i];
    // v flips as in GpuCache::Mesh (textures are stored top row first).
    v.surface = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, 1.0f - uv.y, c.r, c.g, c.b, c.a};
    for (int k = 0; k < 4; ++k) {
      // Bone indices travel as floats because all attributes are declared GL_FLOAT; small integers
      // convert exactly.
      v.bones[k] = static_cast<float>(w.bone[k]);
      v.weights[k] = w.weight[k];
    }
  }
  // Done once per entry. The vertex array remembers buffer names, not contents, so a later upload
  // into the same buffers needs no new attribute setup.
  if (!e.gpu.vao) {
    e.gpu.vbo = GlBuffer::Make();
    e.gpu.ibo = GlBuffer::Make();
    e.gpu.vao = GlVertexArray::Make();
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(SkinVertex));
    auto attribute = [](GLuint index, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(index);
      // GL takes the attribute's byte offset into the bound buffer as a pointer.
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offset));  // NOLINT(performance-no-int-to-ptr)
    };
    attribute(0, 3, offsetof(SkinVertex, surface) + offsetof(Vertex, px));
    attribute(1, 3, offsetof(SkinVertex, surface) + offsetof(Vertex, nx));
    attribute(2, 2, offsetof(SkinVertex, surface) + offsetof(Vertex, u));
    attribute(3, 4, offsetof(SkinVertex, surface) + offsetof(Vertex, r));
    attribute(4, 4, offsetof(SkinVertex, bones));
    attribute(5, 4, offsetof(SkinVertex, weights));
  }
  // The index buffer binding belongs to the bound vertex array, so unbinding first keeps another
  // mesh's array from picking up this one's indices.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(SkinVertex)), scratch_.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  e.gpu.indexCount = static_cast<int>(mesh->indices.size());
  ++uploads_;
  return e.gpu;
}

}  // namespace lb::frontend
