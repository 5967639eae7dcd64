#include "platform/render/PostProcessProfile.h"

#include "platform/core/Mathf.h"

namespace lb {

void PostProcessProfile::Validate() {
  for (PostEffect* e :
       {static_cast<PostEffect*>(&bloom), static_cast<PostEffect*>(&grain), static_cast<PostEffect*>(&motionBlur),
        static_cast<PostEffect*>(&ambientOcclusion), static_cast<PostEffect*>(&chromaticAberration),
        static_cast<PostEffect*>(&vignette), static_cast<PostEffect*>(&colorGrading)}) {
    e->intensity = Mathf::Clamp01(e->intensity);
  }
  bloom.threshold = std::max(0.0f, bloom.threshold);
  grain.size = Mathf::Clamp(grain.size, 0.3f, 3.0f);
  motionBlur.shutterAngle = Mathf::Clamp(motionBlur.shutterAngle, 0.0f, 360.0f);
  ambientOcclusion.radius = std::max(0.0f, ambientOcclusion.radius);
  vignette.smoothness = Mathf::Clamp01(vignette.smoothness);
  colorGrading.saturation = Mathf::Clamp(colorGrading.saturation, -100.0f, 100.0f);
  colorGrading.contrast = Mathf::Clamp(colorGrading.contrast, -100.0f, 100.0f);
}

}  // namespace lb
