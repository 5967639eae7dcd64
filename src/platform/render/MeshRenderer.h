#pragma once
// Draws the MeshFilter's mesh of its object with one material per submesh (the first is used for
// the whole mesh when there is one index list). Registered with the RenderWorld while enabled.
// `isStatic` renderers never move after the scene is built; the renderer batches them by material.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/render/Material.h"

namespace lb {

class MeshFilter;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class MeshRenderer : public Component {
  LB_COMPONENT(MeshRenderer)

 public:
  static void Reflect(ComponentTypeBuilder<MeshRenderer>& b);
  MeshRenderer() = default;

  // A clone shares the materials; its first material() call makes its own copy.
  std::vector<MaterialPtr> sharedMaterials;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  bool isStatic = false;
  // Set by a SkinnedMeshRenderer on the same object: the mesh is drawn bent by its bones.
  bool skinned = false;

  // The first shared material (null when none).
  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void SetSharedMaterial(MaterialPtr m);
  // This renderer's own copy of the first material, made on first use so that changing it leaves
  // other renderers alone. With no material at all a default one is made (and an error logged).
  MaterialPtr material();

  MeshFilter* meshFilter() const;
  // World-space axis-aligned bounds of the mesh (the object's position when there is no mesh).
  void GetWorldBounds(Vector3& outMin, Vector3& outMax) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ownsMaterial_ = false;
};

}  // namespace lb
