#pragma once
// The glow of a lamp's shade: its "_EmissionColor", white while lit and black while dark.
namespace lb {
class MeshRenderer;
struct Color;
}  // namespace lb

namespace lamp_glow {
// Nothing for a null renderer; the colour is written only when it changes.
void Set(lb::MeshRenderer* renderer, bool lit);
void SetColor(lb::MeshRenderer* renderer, const lb::Color& color);
}  // namespace lamp_glow
