#pragma once
// A light fixture a wall switch controls: its light (on this object) and the renderer of its shade,
// whose "_EmissionColor" is white while lit and black while dark. A flickering fixture loops its
// flicker clip while on. With onlyMaterial the fixture has no light and only its glow follows isOn.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/LampGlow.h"

namespace lb {
class Animation;
class Light;
class MeshRenderer;
}  // namespace lb

class WallLamp : public lb::Component {
  LB_COMPONENT(WallLamp)

 public:
  static void Reflect(lb::ComponentTypeBuilder<WallLamp>& b);

  bool onlyMaterial = false;
  bool isFilckering = false;
  bool isOn = false;                  // with onlyMaterial
  lb::Ref<lb::MeshRenderer> fixture;  // the glowing shade
  lb::Ref<lb::Light> lamp;            // on this object when not set

  void LightState(bool State);
  bool IsLit() const;

  void Start() override;
  void Update() override;

 private:
  lb::Ref<lb::Animation> flicker_;
  lamp_glow::Applied glow_;  // what the last frame left on the shade
};
