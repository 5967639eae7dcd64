/*
 * Start finds the light and the flicker animation, LightState changes them, and Update repaints
 * the shade each frame from IsLit, so the glow follows the light even if other code toggles it.
 */
#include "world/WallLamp.h"

#include "platform/animation/Animation.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "world/LampGlow.h"

void WallLamp::Reflect(lb::ComponentTypeBuilder<WallLamp>& b) {
  b.Field("onlyMaterial", &WallLamp::onlyMaterial);
  b.Field("isFilckering", &WallLamp::isFilckering);
  b.Field("isOn", &WallLamp::isOn);
}

void WallLamp::Start() {
  if (!lamp) lamp = gameObject().GetComponent<lb::Light>();
  flicker_ = gameObject().GetComponent<lb::Animation>();
  if (!flicker_) return;
  if (!isFilckering) {
    flicker_->Stop();
    flicker_->SetEnabled(false);
  } else if (IsLit()) {
    flicker_->Play();
  }
}

bool WallLamp::IsLit() const {
  if (onlyMaterial) return isOn;
  return lamp && lamp->enabled();
}

void WallLamp::Update() { lamp_glow::Set(fixture.get(), IsLit(), glow_); }

void WallLamp::LightState(bool State) {
  if (onlyMaterial) {
    isOn = State;
    return;
  }
  if (lamp) lamp->SetEnabled(State);
  // A steady fixture leaves here, so the animation that Start disabled stays disabled when the
  // light comes on.
  if (!isFilckering || !flicker_) return;
  flicker_->SetEnabled(State);
  State ? static_cast<void>(flicker_->Play()) : flicker_->Stop();
}
