/*
 * Writes the emission colour of a renderer, with Set reducing it to white or black.
 */
#include "world/LampGlow.h"

#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace lamp_glow {

void SetColor(lb::MeshRenderer* renderer, const lb::Color& color) {
  if (!renderer) return;
  // The comparison reads the shared material, so Lamp can call this every frame and material() is
  // reached only on a difference.
  const lb::MaterialPtr material = renderer->sharedMaterial();
  if (material && material->HasProperty("_EmissionColor") && material->GetColor("_EmissionColor") == color) return;
  renderer->material()->SetColor("_EmissionColor", color);
}

void Set(lb::MeshRenderer* renderer, bool lit) {
  SetColor(renderer, lit ? lb::Color(1.0f, 1.0f, 1.0f) : lb::Color(0.0f, 0.0f, 0.0f));
}

}  // namespace lamp_glow
