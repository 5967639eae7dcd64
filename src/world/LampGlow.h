#pragma once
// The glow of a lamp's shade: its "_EmissionColor", white while lit and black while dark.
#include <memory>

namespace lb {
class Material;
class MeshRenderer;
struct Color;
}  // namespace lb

namespace lamp_glow {
// Nothing for a null renderer; the colour is written only when it changes.
void Set(lb::MeshRenderer* renderer, bool lit);
void SetColor(lb::MeshRenderer* renderer, const lb::Color& color);

// What a lamp last left on its shade. While the renderer, its material (and that material's
// version: anyone's write bumps it) and the wanted state are the same, the glow is as wanted and
// Set returns at once, without looking the colour up by name.
struct Applied {
  const lb::MeshRenderer* renderer = nullptr;
  std::shared_ptr<const lb::Material> material;
  unsigned version = 0;
  bool lit = false;
};
// As Set above; once per frame per lamp, a compare while nothing changed.
void Set(lb::MeshRenderer* renderer, bool lit, Applied& last);
}  // namespace lamp_glow
