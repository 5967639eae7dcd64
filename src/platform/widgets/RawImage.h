#pragma once
// A texture (for example a camera's render texture) stretched over the widget's rectangle.
#include "platform/core/ComponentType.h"
#include "platform/render/Texture.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Rect.h"

namespace lb {

class RawImage : public Graphic {
  LB_COMPONENT(RawImage)

 public:
  static void Reflect(ComponentTypeBuilder<RawImage>& b) {
    b.Field<Color>("color", &RawImage::color)
        .Field<bool>("raycastTarget", &RawImage::raycastTarget)
        .Copied(&RawImage::texture)
        .Copied(&RawImage::uvRect);
  }

  TexturePtr texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace lb
