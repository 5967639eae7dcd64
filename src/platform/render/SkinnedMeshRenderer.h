#pragma once
// Bends the mesh of the MeshFilter on its object by a list of bones (transforms anywhere in the
// scene, usually a character's skeleton): each vertex follows up to four bones by the mesh's
// BoneWeight entries. The MeshRenderer on the same object draws it with its materials; the
// renderer does the bending on the GPU (the vertex shader), with as many bones per vertex as the
// quality's skin weights allow.
//
// Bind() records where each bone stands relative to this object now (the pose the mesh was
// modelled in); afterwards a bone's motion away from that pose moves its vertices. The mesh is
// authored in this object's local space. At most kMaxBones bones. Per frame nothing is computed
// here: the renderer reads the bones' world transforms and the bind pose.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace lb {

class SkinnedMeshRenderer : public Component {
  LB_COMPONENT(SkinnedMeshRenderer)

 public:
  static constexpr int kMaxBones = 32;
  static void Reflect(ComponentTypeBuilder<SkinnedMeshRenderer>& b);

  struct BindPose {
    Vector3 position;     // the bone's origin in this object's space at Bind()
    Quaternion rotation;  // and its rotation
  };

  // The bones, by index as the mesh's weights name them. A destroyed bone reads as empty; its
  // vertices then stay in the bind pose.
  std::vector<Ref<Transform>> bones;
  std::vector<BindPose> bindPoses;
  // Metres the bounds grow by on every side for the renderer's culling (a raised arm, hanging
  // hair): the mesh's bounds are of the bind pose.
  float boundsPadding = 0.6f;

  // Sets the bone list and records the bind pose; false (with an error) past kMaxBones.
  bool Bind(const std::vector<Transform*>& boneList);

  void Awake() override;
  void OnEnable() override;
};

}  // namespace lb
