#pragma once
// A faint sparkle on a pickup that matters (a key, a light, batteries, notes), so it can be found
// in a dark room: a small additive point just above the item whose brightness swells and fades
// slowly. Each glint pulses on its own phase (taken from where it lies) so a row of them does not
// blink together. Sits on the point's own object, beside its MeshRenderer; the renderer's material
// is made its own once, then only its colour is written each frame (nothing is allocated).
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class MeshRenderer;
}

class PickupGlint : public lb::Component {
  LB_COMPONENT(PickupGlint)

 public:
  static void Reflect(lb::ComponentTypeBuilder<PickupGlint>& b);

  lb::Color color{2.4f, 2.2f, 1.8f, 1.0f};  // above 1 so the glow pass picks it up
  float period = 2.6f;                      // seconds from one swell to the next
  float dimmest = 0.12f;                    // brightness between swells (0..1 of color)
  float brightest = 0.85f;

  // Brightness at `seconds` for a glint of this phase, within [dimmest, brightest]: a short,
  // soft swell once a period with a long faint rest between.
  static float Brightness(double seconds, float phase, float period, float dimmest, float brightest);
  float brightness() const { return brightness_; }

  void Start() override;
  void Update() override;

 private:
  lb::MeshRenderer* renderer_ = nullptr;
  float phase_ = 0.0f;
  float brightness_ = 0.0f;
};
