#pragma once
// Base of every drawn widget (Image, RawImage, Text): a tint colour and whether the pointer can
// hit it. A graphic needs a RectTransform on its object to be drawn or hit.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace lb {

class RectTransform;
class Canvas;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The alpha of `color` times the alphas of the canvas groups above it.
  float EffectiveAlpha() const;
};

}  // namespace lb
