#pragma once
// The flicker of a lamp's light, driven by the events of its looping flicker clip: FlickerDim drops
// the light to dimFactor of its intensity, FlickerBright restores it. On the light's object.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class Light;
}

class LightFlicker : public lb::Component {
  LB_COMPONENT(LightFlicker)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LightFlicker>& b);

  float dimFactor = 0.15f;  // 0..1 of the authored intensity
  lb::Ref<lb::Light> lamp;  // on this object when not set

  void FlickerDim();
  void FlickerBright();

  void Start() override;
  void OnDisable() override;

 private:
  float brightIntensity_ = -1.0f;  // the authored intensity, taken at start
};
