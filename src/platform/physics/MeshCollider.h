#pragma once
// A static triangle mesh collider: vertices in the object's local space and three indices per
// triangle. Meant for level geometry; on an object with a non-kinematic Rigidbody it is ignored
// with an error (moving triangle meshes are not supported). Index triples that point outside
// the vertex list are dropped with an error.
#include <vector>

#include "platform/physics/Collider.h"

namespace lb {

class MeshCollider final : public Collider {
  LB_COMPONENT(MeshCollider)

 public:
  static void Reflect(ComponentTypeBuilder<MeshCollider>& b) {
    b.Field("isTrigger", static_cast<bool MeshCollider::*>(&MeshCollider::isTrigger))
        .Copied(&MeshCollider::vertices_)
        .Copied(&MeshCollider::indices_)
        .Copied(&MeshCollider::meshVersion_);
  }
  MeshCollider() = default;

  // Replaces the mesh; a collider in the world is rebuilt at the next physics step.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShapeKind::Mesh;
    s.vertices = &vertices_;
    s.indices = &indices_;
    s.meshVersion = meshVersion_;
    return s;
  }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
  unsigned meshVersion_ = 0;
};

}  // namespace lb
