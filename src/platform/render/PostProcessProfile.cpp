/*
 * Brings a profile's effect settings into range and builds the preset night profile. Validate
 * edits the profile in place and runs only when called, so values written afterwards stay
 * unchecked until the next call.
 */
#include "platform/render/PostProcessProfile.h"

#include "platform/core/Mathf.h"

namespace lb {

void PostProcessProfile::Validate() {
  // The casts give the braced list a single element type, so one loop can reach the intensity that
  // all seven settings inherit. A new effect must be added here or its intensity goes unclamped.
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

// Each call makes a separate profile, so changing one leaves earlier ones alone. The values
// already lie within the ranges Validate enforces.
std::shared_ptr<PostProcessProfile> PostProcessProfile::NightLook() {
  auto p = std::make_shared<PostProcessProfile>();
  p->bloom.enabled = true;
  p->bloom.intensity = 0.35f;
  p->bloom.threshold = 0.55f;
  p->grain.enabled = true;
  p->grain.intensity = 0.22f;
  p->motionBlur.enabled = true;
  p->motionBlur.intensity = 0.6f;
  p->motionBlur.shutterAngle = 180.0f;
  p->ambientOcclusion.enabled = true;
  p->ambientOcclusion.intensity = 0.7f;
  p->ambientOcclusion.radius = 0.45f;
  p->chromaticAberration.enabled = true;
  p->chromaticAberration.intensity = 0.12f;
  p->vignette.enabled = true;
  p->vignette.intensity = 0.35f;
  p->vignette.smoothness = 0.4f;
  p->vignette.color = Color(0.0f, 0.0f, 0.01f);
  p->colorGrading.enabled = true;
  p->colorGrading.postExposure = 0.45f;
  p->colorGrading.saturation = -25.0f;
  p->colorGrading.contrast = 8.0f;
  // Red is cut to 0.86 and blue lifted to 1.06, which tints the picture towards blue.
  p->colorGrading.colorFilter = Color(0.86f, 0.95f, 1.06f);
  return p;
}

}  // namespace lb
