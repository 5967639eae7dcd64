/*
 * Manages the renderer's first material, computes its world bounds and keeps it registered with
 * the RenderWorld while enabled. The first material counts as shared until material() puts a
 * private clone in its place and sets ownsMaterial_; SetSharedMaterial clears that flag, so the
 * next material() call clones again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderWorld.h"

namespace lb {

void MeshRenderer::Reflect(ComponentTypeBuilder<MeshRenderer>& b) {
  b.Field("shadowCastingMode", &MeshRenderer::shadowCastingMode);
  b.Field("receiveShadows", &MeshRenderer::receiveShadows);
  b.Field("isStatic", &MeshRenderer::isStatic);
  b.Copied(&MeshRenderer::sharedMaterials);
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(m));
  else
    sharedMaterials.front() = std::move(m);
  ownsMaterial_ = false;
}

MaterialPtr MeshRenderer::material() {
  if (sharedMaterials.empty()) {
    Log::Error("MeshRenderer on " + gameObject().name() + " has no material; using a default one");
    sharedMaterials.push_back(Material::Create("Default"));
    ownsMaterial_ = true;
  }
  if (!ownsMaterial_) {
    // A null first entry becomes a default material without the error logged for an empty list.
    // Entries after the first stay shared.
    sharedMaterials.front() = sharedMaterials.front() ? sharedMaterials.front()->Clone() : Material::Create("Default");
    ownsMaterial_ = true;
  }
  return sharedMaterials.front();
}

MeshFilter* MeshRenderer::meshFilter() const { return gameObject().GetComponent<MeshFilter>(); }

void MeshRenderer::GetWorldBounds(Vector3& outMin, Vector3& outMax) const {
  const Transform& t = transform();
  const MeshFilter* filter = meshFilter();
  // Without vertices the bounds shrink to a point, so the outputs are set on every path.
  if (!filter || !filter->mesh || filter->mesh->vertices.empty()) {
    outMin = outMax = t.position();
    return;
  }
  const Mesh& mesh = *filter->mesh;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose min or max per axis: i = 5 takes max x, min y and max z. Under rotation
    // a different corner can become the extreme one, so all eight are transformed. The mesh's
    // stored bounds must be current.
    const Vector3 corner{(i & 1) ? mesh.boundsMax.x : mesh.boundsMin.x, (i & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                         (i & 4) ? mesh.boundsMax.z : mesh.boundsMin.z};
    const Vector3 w = t.TransformPoint(corner);
    outMin = first ? w : Vector3::Min(outMin, w);
    outMax = first ? w : Vector3::Max(outMax, w);
    first = false;
  }
}

void MeshRenderer::OnEnable() { engine().Get<RenderWorld>().Add(this); }

void MeshRenderer::OnDisable() {
  if (auto* world = engine().TryGet<RenderWorld>()) world->Remove(this);
}

}  // namespace lb
