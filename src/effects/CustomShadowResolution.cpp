/*
 * Pushes a resolution to the light and then works out the one for the next frame.
 */
#include "effects/CustomShadowResolution.h"

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

void CustomShadowResolution::Reflect(lb::ComponentTypeBuilder<CustomShadowResolution>& b) {
  b.Field("Value", &CustomShadowResolution::Value);
  b.Field("FinalResolution", &CustomShadowResolution::FinalResolution);
  b.Field("Reset", &CustomShadowResolution::Reset);
}

void CustomShadowResolution::Update() {
  // Written before the recalculation, so a new Value of 1024 reaches the light as 2048 one frame
  // later.
  if (auto* light = gameObject().GetComponent<lb::Light>()) light->customShadowResolution = FinalResolution;
  FinalResolution = 2 * Value;
  if (Reset) {
    Reset = false;
    Value = 2048;
    FinalResolution = 4096;
  } else if (Value < 0) {
    // Replaces the negative product before the light can read it: -1 would have given -2.
    Value = 0;
    FinalResolution = 0;
  }
}
