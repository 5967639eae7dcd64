/*
 * Pulses the tint of a small renderer with a periodic brightness curve. Start gives the renderer
 * its own material and derives a phase from the position; Update then evaluates the curve against
 * engine time and writes the colour.
 */
#include "world/PickupGlint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void PickupGlint::Reflect(lb::ComponentTypeBuilder<PickupGlint>& b) {
  b.Field("period", &PickupGlint::period);
  b.Field("dimmest", &PickupGlint::dimmest);
  b.Field("brightest", &PickupGlint::brightest);
}

float PickupGlint::Brightness(double seconds, float phase, float period, float dimmest, float brightest) {
  // The floor of 0.1 seconds keeps a zero or negative period from breaking the division.
  const double cycles = seconds / std::max(period, 0.1f) + phase;
  const double wave = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * (cycles - std::floor(cycles)));
  // Raised to the fourth the sine rests near zero most of the period and swells briefly.
  const double swell = wave * wave * wave * wave;
  // With the default values and phase 0, 0.65 seconds is a quarter cycle: the swell is 1 and the
  // result 0.85. At 0 seconds the wave is 0.5, the swell 0.0625 and the result about 0.17.
  return dimmest + (brightest - dimmest) * static_cast<float>(swell);
}

void PickupGlint::Start() {
  renderer_ = gameObject().GetComponent<lb::MeshRenderer>();
  // Without this, the writes through sharedMaterial in Update would tint every renderer using the
  // same material.
  if (renderer_) renderer_->material();  // this glint's own copy, made once
  const lb::Vector3 p = transform().position();
  // A hash of x and z only, so glints stacked at different heights pulse together.
  const float h = std::sin(p.x * 12.9898f + p.z * 78.233f) * 43758.547f;
  phase_ = h - std::floor(h);
  Update();
}

void PickupGlint::Update() {
  if (!renderer_) return;
  brightness_ = Brightness(engine().time().time, phase_, period, dimmest, brightest);
  renderer_->sharedMaterial()->SetColor(
      "_TintColor", lb::Color(color.r * brightness_, color.g * brightness_, color.b * brightness_, 1.0f));
}
