#pragma once
// A sprite (or a flat colour when there is none) stretched over the widget's rectangle; panels are
// images. A Filled image shows only `fillAmount` (0..1) of itself, filled along `fillMethod`
// from `fillOrigin` (gauges, the spinner).
#include "platform/core/ComponentType.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Sprite.h"

namespace lb {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  LB_COMPONENT(Image)

 public:
  static void Reflect(ComponentTypeBuilder<Image>& b);

  SpritePtr sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace lb
