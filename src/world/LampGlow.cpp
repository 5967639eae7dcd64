/*
 * Writes a shade's emission colour only when it differs, with a cheaper test in front for callers
 * that ask every frame.
 */
#include "world/LampGlow.h"

#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace lamp_glow {

void SetColor(lb::MeshRenderer* renderer, const lb::Color& color) {
  if (!renderer) return;
  const lb::MaterialPtr material = renderer->sharedMaterial();
  if (material && material->HasProperty("_EmissionColor") && material->GetColor("_EmissionColor") == color) return;
  renderer->material()->SetColor("_EmissionColor", color);
}

void Set(lb::MeshRenderer* renderer, bool lit) {
  SetColor(renderer, lit ? lb::Color(1.0f, 1.0f, 1.0f) : lb::Color(0.0f, 0.0f, 0.0f));
}

void Set(lb::MeshRenderer* renderer, bool lit, Applied& last) {
  const auto current = [&]() -> const lb::MaterialPtr& {
    static const lb::MaterialPtr none;
    return renderer->sharedMaterials.empty() ? none : renderer->sharedMaterials.front();
  };
  // The record holds the material by shared pointer, so its address cannot be taken over by a new
  // material and pass this comparison.
  if (renderer && last.renderer == renderer && last.lit == lit && last.material && current() == last.material &&
      last.material->version() == last.version)
    return;
  Set(renderer, lit);
  if (!renderer || !current()) {
    last = Applied{};
    return;
  }
  // Read after the write, since writing may replace the material and bumps its version; older
  // values would make the next call miss.
  last = Applied{renderer, current(), current()->version(), lit};
}

}  // namespace lamp_glow
