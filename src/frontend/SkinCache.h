#pragma once
// GPU copies of skinned meshes (SkinnedMeshRenderer): the surface vertex layout with the mesh's
// vertex colours, followed by four bone indices and four weights (attributes 4 and 5, read by the
// surface vertex shader when it skins). Entries are keyed by the mesh and hold a weak reference to
// it, so a freed mesh whose address is reused uploads afresh; the buffers are freed with the
// cache. A lookup after the first upload does not allocate.
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/GpuCache.h"
#include "platform/render/Mesh.h"

namespace lb::frontend {

class SkinCache {
 public:
  SkinCache() = default;
  ~SkinCache();
  SkinCache(const SkinCache&) = delete;
  SkinCache& operator=(const SkinCache&) = delete;

  // The buffers of `mesh` (uploaded on first use, or again when its vertex count changed); an
  // empty mesh (index count 0) for null or malformed data, logged once.
  const GpuMesh& Mesh(const MeshPtr& mesh);
  int uploads() const { return uploads_; }

 private:
  struct SkinVertex {
    Vertex surface;
    float bones[4];
    float weights[4];
  };
  struct Entry {
    std::weak_ptr<lb::Mesh> owner;
    GpuMesh gpu;
  };
  std::unordered_map<const lb::Mesh*, Entry> entries_;
  std::vector<SkinVertex> scratch_;
  int uploads_ = 0;
};

}  // namespace lb::frontend
