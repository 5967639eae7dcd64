/*
 * Switches a group of lights together, either by the player's use or by the default on and off
 * calls. Both paths go through SetLights for the lamps, while PlayFeedback adds the sound and the
 * animation. The power state comes from the scene's Electricity, and a scene without one counts as
 * powered.
 */
#include "world/LightSwitch.h"

#include "interfaces/WorldMessages.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "world/Electricity.h"
#include "world/LampGlow.h"
#include "world/WallLamp.h"
#include "world/WorldSounds.h"

void LightSwitch::Reflect(lb::ComponentTypeBuilder<LightSwitch>& b) {
  b.Field("ElectricityOffHint", &LightSwitch::ElectricityOffHint);
  b.Field("AnimSwitchOn", &LightSwitch::AnimSwitchOn);
  b.Field("AnimSwitchOff", &LightSwitch::AnimSwitchOff);
  b.Field("SwitchOn", &LightSwitch::SwitchOn);
  b.Field("SwitchOff", &LightSwitch::SwitchOff);
  b.SaveField("isOn", &LightSwitch::isOn);
  b.Field("OnColor", &LightSwitch::OnColor);
  b.Field("OffColor", &LightSwitch::OffColor);
  b.Message(world_msg::UseObject, &LightSwitch::UseObject);
}

void LightSwitch::Start() {
  if (!electricity) electricity = engine().FindObjectOfType<Electricity>();
  // Only the unpowered case is forced here; with power on, the lights stay as they were.
  if (electricity && !electricity->isPoweredOn) DefaultSwitchOff();
}

void LightSwitch::Update() { canSwitchOn = !electricity || electricity->isPoweredOn; }

void LightSwitch::UseObject() {
  // The power is asked directly, not through canSwitchOn, so the answer does not depend on whether
  // Update has run this frame. A refused use leaves isOn and the lights untouched.
  if (electricity && !electricity->isPoweredOn) {
    electricity->ElectricityOff(ElectricityOffHint);
    return;
  }
  const bool on = !isOn;
  SetLights(on, true);
  PlayFeedback(on);
  isOn = on;
}

void LightSwitch::DefaultSwitchOn() {
  SetLights(true, true);
  PlayFeedback(true);
  isOn = true;
}

void LightSwitch::DefaultSwitchOff() {
  // Goes off without a sound and leaves the fixture's glow colour alone, unlike a switch-off by
  // the player.
  SetLights(false, false);
  if (SwitchAnim && !AnimSwitchOff.empty()) SwitchAnim->Play(AnimSwitchOff);
  isOn = false;
}

// The fixture's renderer is the light's parent's; its second material glows (the first when it
// has only one).
void LightSwitch::SetLights(bool on, bool glow) {
  for (const auto& light : switchLight) {
    if (!light) continue;
    if (auto* wall = light->gameObject().GetComponent<WallLamp>()) wall->LightState(on);
    if (glow) {
      if (auto* wall = light->gameObject().GetComponent<WallLamp>(); wall && wall->fixture)
        lamp_glow::SetColor(wall->fixture.get(), on ? OnColor : OffColor);
    }
    // The light itself is switched even when its object has no WallLamp; only the glow needs one
    // with a fixture.
    light->SetEnabled(on);
  }
}

void LightSwitch::PlayFeedback(bool on) {
  const std::string& clip = on ? SwitchOn : SwitchOff;
  world_sounds::PlayAt(engine(), world_sounds::Find(engine(), clip), transform().position(), kSwitchVolume);
  const std::string& anim = on ? AnimSwitchOn : AnimSwitchOff;
  if (SwitchAnim && !anim.empty()) SwitchAnim->Play(anim);
}
