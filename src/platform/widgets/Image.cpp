/*
 * Lists the image's fields with the component type builder, handing the shared sprite over through
 * Copied instead of Field, and clamps a fill amount set from code: 1.3 is stored as 1.
 */
#include "platform/widgets/Image.h"

namespace lb {

void Image::Reflect(ComponentTypeBuilder<Image>& b) {
  b.Field<Color>("color", &Image::color);
  b.Field<bool>("raycastTarget", &Image::raycastTarget);
  b.Field("type", &Image::imageType);
  b.Field("fillMethod", &Image::fillMethod);
  b.Field("fillOrigin", &Image::fillOrigin);
  b.Field("fillAmount", &Image::fillAmount_);
  b.Field("preserveAspect", &Image::preserveAspect);
  b.Field("fillClockwise", &Image::fillClockwise);
  b.Copied(&Image::sprite);
}

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace lb
