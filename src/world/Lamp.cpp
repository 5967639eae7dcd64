/*
 * Keeps a lamp's light, flicker clip and shade in step. SwitchLamp applies a new state at once
 * with its sound, Start and OnLoad take up the stored isOn silently, and Update sets the shade's
 * glow from the light.
 */
#include "world/Lamp.h"

#include "interfaces/WorldMessages.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "world/LampGlow.h"
#include "world/WorldSounds.h"

void Lamp::Reflect(lb::ComponentTypeBuilder<Lamp>& b) {
  b.Field("LampType", &Lamp::LampType);
  b.SaveField("isOn", &Lamp::isOn);
  b.Field("SwitchOn", &Lamp::SwitchOn);
  b.Field("SwitchOff", &Lamp::SwitchOff);
  b.Message(world_msg::UseObject, &Lamp::UseObject);
}

void Lamp::Awake() {
  if (!EmissionObject) EmissionObject = &gameObject();
}

void Lamp::Start() {
  if (LampType == m_lampType::Flickering && isOn && animationObject) animationObject->Play();
  if (switchLight) switchLight->SetEnabled(isOn);
}

void Lamp::Update() {
  if (LampType == m_lampType::Static || !EmissionObject) return;
  // The shade is looked up again only when objects changed (one was added, moved or removed).
  if (const std::uint64_t version = engine().objectsVersion();
      !shadeKnown_ || shadeVersion_ != version || shadeOf_ != EmissionObject.get()) {
    // A missing shade is remembered as null too, so it is not searched for every frame. shade_ is
    // a plain pointer and must not be used past a change of version.
    shade_ = EmissionObject->GetComponentInChildren<lb::MeshRenderer>();
    shadeOf_ = EmissionObject.get();
    shadeVersion_ = version;
    shadeKnown_ = true;
  }
  // Follows the light's own state, not isOn, so a light turned off elsewhere darkens the shade as
  // well.
  lamp_glow::Set(shade_, switchLight && switchLight->enabled(), glow_);
}

void Lamp::SwitchLamp(bool LampState) {
  // Play's result is cast away because Stop returns nothing and both arms of the conditional must
  // then be void.
  if (LampType == m_lampType::Flickering && animationObject)
    LampState ? static_cast<void>(animationObject->Play()) : animationObject->Stop();
  if (switchLight) switchLight->SetEnabled(LampState);
  isOn = LampState;
  const std::string& clip = LampState ? SwitchOn : SwitchOff;
  world_sounds::PlayAt(engine(), world_sounds::Find(engine(), clip), transform().position(), kSwitchVolume);
}

void Lamp::OnLoad() {
  if (LampType == m_lampType::Flickering && isOn && animationObject) animationObject->Play();
}
