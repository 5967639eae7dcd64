/*
 * Pairs each bone with its pose relative to this object and marks the neighbouring MeshRenderer as
 * skinned. Bind() fills `bones` and `bindPoses` side by side, so index i means the same bone in
 * both.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace lb {

void SkinnedMeshRenderer::Reflect(ComponentTypeBuilder<SkinnedMeshRenderer>& b) {
  b.Field("boundsPadding", &SkinnedMeshRenderer::boundsPadding);
  b.Copied(&SkinnedMeshRenderer::bones);
  b.Copied(&SkinnedMeshRenderer::bindPoses);
}

bool SkinnedMeshRenderer::Bind(const std::vector<Transform*>& boneList) {
  if (static_cast<int>(boneList.size()) > kMaxBones) {
    Log::Error("SkinnedMeshRenderer on " + gameObject().name() + ": " + std::to_string(boneList.size()) +
               " bones, at most " + std::to_string(kMaxBones));
    // The check comes before the clears, so a refused list leaves the earlier binding untouched.
    return false;
  }
  bones.clear();
  bindPoses.clear();
  const Transform& self = transform();
  const Quaternion inverse = Quaternion::Inverse(self.rotation());
  for (Transform* bone : boneList) {
    bones.emplace_back(bone);
    // An empty bone still gets a default pose; skipping it would shift the later poses against
    // their bones.
    BindPose pose;
    if (bone) {
      pose.position = self.InverseTransformPoint(bone->position());
      pose.rotation = inverse * bone->rotation();
    }
    bindPoses.push_back(pose);
  }
  return true;
}

// Does nothing when the object has no MeshRenderer.
void SkinnedMeshRenderer::Awake() {
  if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->skinned = true;
}

void SkinnedMeshRenderer::OnEnable() {
  if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->skinned = true;
}

}  // namespace lb
