/*
 * Makes the scene objects the builders ask for, each layer resting on the one below: Trigger calls
 * Box, and Box calls AddMesh, which looks its material up by name. The context holds references to
 * the engine, layout and options, so all three must outlive it.
 */
#include "content/school/SchoolBuildContext.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

SchoolBuildContext::SchoolBuildContext(lb::Engine& engine, const SchoolLayout& layout,
                                       const SchoolBuildOptions& options)
    : engine(engine), layout(layout), options(options), materials(layout) {}

GameObject* SchoolBuildContext::Child(GameObject* parent, const std::string& name, const Vector3& worldPosition,
                                      float yaw) {
  GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  // The pose is set after parenting and in world terms, so callers need not convert positions into
  // the parent's frame.
  go->transform().SetPositionAndRotation(worldPosition, lb::Quaternion::Euler(0.0f, yaw, 0.0f));
  return go;
}

void SchoolBuildContext::AddMesh(GameObject* go, const std::string& material, lb::PrimitiveType type, bool isStatic) {
  go->AddComponent<lb::MeshFilter>()->SetPrimitive(type);
  auto* r = go->AddComponent<lb::MeshRenderer>();
  r->SetSharedMaterial(materials.Named(material));
  r->isStatic = isStatic;
}

GameObject* SchoolBuildContext::Box(GameObject* parent, const std::string& name, const Vector3& center,
                                    const Vector3& size, const std::string& material, bool collide, float yaw,
                                    float pitch, bool isStatic) {
  GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  go->transform().SetPositionAndRotation(center, lb::Quaternion::Euler(pitch, yaw, 0.0f));
  // The scale is local, so the size is in metres only under an unscaled parent. On a box 4 m wide,
  // a child's local x offset of 1 would land 4 m away.
  go->transform().SetLocalScale(size);
  if (!material.empty()) AddMesh(go, material, lb::PrimitiveType::Box, isStatic);
  if (collide) go->AddComponent<lb::BoxCollider>();
  return go;
}

GameObject* SchoolBuildContext::Trigger(GameObject* parent, const std::string& name, const std::string& tag,
                                        const Vector3& center, const Vector3& size) {
  GameObject* go = Box(parent, name, center, size, "", true);
  // Relies on Box having been called with `collide` true; otherwise there would be no collider to
  // fetch here.
  go->GetComponent<lb::BoxCollider>()->isTrigger = true;
  go->SetTag(tag);
  return go;
}

}  // namespace content
