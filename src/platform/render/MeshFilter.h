#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/render/Mesh.h"

namespace lb {

class MeshFilter : public Component {
  LB_COMPONENT(MeshFilter)

 public:
  static void Reflect(ComponentTypeBuilder<MeshFilter>& b) { b.Copied(&MeshFilter::mesh); }
  MeshFilter() = default;
  explicit MeshFilter(MeshPtr m) : mesh(std::move(m)) {}
  // Uses the shared unit primitive of that type.
  void SetPrimitive(PrimitiveType type) { mesh = Mesh::SharedPrimitive(type); }

  MeshPtr mesh;  // may be shared between objects; null draws nothing
};

}  // namespace lb
