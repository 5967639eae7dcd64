/*
 * Looks up what a graphic takes from its object and the objects above it: its rectangle, its
 * canvas and its combined alpha.
 */
#include "platform/widgets/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"

namespace lb {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // Overwritten on the way up, so the outermost enabled canvas wins; null when there is none.
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
  }
  return found;
}

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

}  // namespace lb
