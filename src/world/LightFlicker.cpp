#include "world/LightFlicker.h"

#include "interfaces/WorldMessages.h"
#include "platform/render/Light.h"

void LightFlicker::Reflect(lb::ComponentTypeBuilder<LightFlicker>& b) {
  b.Field("dimFactor", &LightFlicker::dimFactor);
  b.Message(world_msg::FlickerDim, &LightFlicker::FlickerDim);
  b.Message(world_msg::FlickerBright, &LightFlicker::FlickerBright);
}

void LightFlicker::Start() {
  if (!lamp) lamp = gameObject().GetComponent<lb::Light>();
  if (lamp) brightIntensity_ = lamp->intensity;
}

void LightFlicker::FlickerDim() {
  if (lamp && brightIntensity_ >= 0.0f) lamp->intensity = brightIntensity_ * dimFactor;
}

void LightFlicker::FlickerBright() {
  if (lamp && brightIntensity_ >= 0.0f) lamp->intensity = brightIntensity_;
}

// A stopped flicker leaves the light at full strength for the next time it is switched on.
void LightFlicker::OnDisable() { FlickerBright(); }
