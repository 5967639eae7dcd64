/*
 * Computes how many pixels a canvas unit covers and tells root canvases from nested ones. Enabling
 * a canvas adds it to the engine's WidgetWorld and disabling removes it.
 */
#include "platform/widgets/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/WidgetWorld.h"

namespace lb {

void Canvas::Reflect(ComponentTypeBuilder<Canvas>& b) {
  b.Field("renderMode", &Canvas::renderMode);
  b.Field("sortingOrder", &Canvas::sortingOrder);
  b.Field("referenceResolution", &Canvas::referenceResolution);
  b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  b.Field("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::ScaleFor(const Vector2& screenSize) const {
  if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f && screenSize.y > 0.0f) {
    // Blending logarithms treats doubling and halving evenly: a 3840x1080 screen with a 1920x1080
    // reference gives 1 and 0, and a match of 0.5 yields 2^0.5, about 1.41.
    const float logW = std::log2(screenSize.x / referenceResolution.x);
    const float logH = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
  }
  return scaleFactor > 0.0f ? scaleFactor : 1.0f;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

void Canvas::OnEnable() { engine().Get<WidgetWorld>().Add(this); }

void Canvas::OnDisable() {
  // The world may already be gone here, so its absence is tolerated.
  if (auto* world = engine().TryGet<WidgetWorld>()) world->Remove(this);
}

}  // namespace lb
