#pragma once
// A full-screen pass drawn over a camera's image with a material (a blood overlay, a distortion).
// Put it on the camera's object. Before the renderer draws the pass it calls OnRenderImage, where
// a subclass (or the `onRenderImage` callback) updates the material's parameters; a pass with no
// material is skipped. Passes on one camera run in component order.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/render/Material.h"

namespace lb {

class Camera;

class ImageEffect : public Component {
  LB_COMPONENT(ImageEffect)

 public:
  static void Reflect(ComponentTypeBuilder<ImageEffect>& b) {
    b.Copied(&ImageEffect::material).Copied(&ImageEffect::onRenderImage);
  }

  MaterialPtr material;
  // Optional; called by OnRenderImage's default implementation.
  std::function<void(ImageEffect&, Camera&)> onRenderImage;

  virtual void OnRenderImage(Camera& camera) {
    if (onRenderImage) onRenderImage(*this, camera);
  }
};

}  // namespace lb
