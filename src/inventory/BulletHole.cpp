/*
 * Picks one material at random when the mark starts and puts it on the mark's renderer.
 */
#include "inventory/BulletHole.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

void BulletHole::Reflect(lb::ComponentTypeBuilder<BulletHole>& b) { b.Copied(&BulletHole::BulletHoles); }

void BulletHole::Start() {
  // With no materials to choose from, the renderer keeps the one it has.
  if (BulletHoles.empty()) return;
  lb::MeshRenderer* renderer = gameObject().GetComponent<lb::MeshRenderer>();
  // The first child is tried only when this object has no renderer of its own.
  if (!renderer && transform().childCount() > 0)
    renderer = transform().GetChild(0)->gameObject().GetComponent<lb::MeshRenderer>();
  if (!renderer) return;
  const int pick = engine().random().Range(0, static_cast<int>(BulletHoles.size()));
  renderer->SetSharedMaterial(BulletHoles[static_cast<std::size_t>(pick)]);
}
