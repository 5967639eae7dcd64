#include "world/Electricity.h"

#include "game/GameManagerFace.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "stalker/StalkerMessages.h"
#include "ui/SoundManager.h"
#include "world/LampGlow.h"
#include "world/LightSwitch.h"
#include "world/StalkerProximity.h"
#include "world/WorldMessages.h"
#include "world/WorldStateReport.h"

void Electricity::Reflect(lb::ComponentTypeBuilder<Electricity>& b) {
  b.SaveField("isPoweredOn", &Electricity::isPoweredOn);
  b.Message(world_msg::SwitcherUp, &Electricity::SwitcherUp);
  b.Message(world_msg::SwitcherDown, &Electricity::SwitcherDown);
}

void Electricity::Awake() {
  engine().SetStateReporter(
      "world", [this] { return world_state::Report(engine(), isPoweredOn); }, this);
}

void Electricity::OnDestroy() { engine().RemoveStateReporter("world"); }

void Electricity::Start() {
  isPoweredOn = false;
  if (!LampIndicator) LampIndicator = engine().Find(kIndicatorName);
  lightSwitch.clear();
  for (LightSwitch* s : engine().FindObjectsOfType<LightSwitch>()) {
    s->ElectricityOffHint = kRestoreHint;
    s->electricity = this;
    lightSwitch.emplace_back(s);
  }
}

void Electricity::SwitcherUp() {
  isPoweredOn = true;
  SetIndicator(true);
  DefaultSwitchOnLights();
  if (camSystem) camSystem->SendMessage(world_msg::ActivateCameraSystemAndMonitors);
  stalker_proximity::Tell(stalker_msg::PowerRestored);
}

void Electricity::SwitcherDown() {
  if (SoundManager::instance) SoundManager::instance->PlayPowerSwitch();
  isPoweredOn = false;
  SetIndicator(false);
  DefaultSwitchOffLights();
  if (camSystem) camSystem->SendMessage(world_msg::DectivateCameraSystemAndMonitors);
}

void Electricity::ElectricityOff(const std::string& Hint) {
  if (GameManagerFace::instance) GameManagerFace::instance->ShowHint(Hint);
}

void Electricity::DefaultSwitchOnLights() {
  for (const auto& s : lightSwitch)
    if (s) s->DefaultSwitchOn();
}

void Electricity::DefaultSwitchOffLights() {
  for (const auto& s : lightSwitch)
    if (s) s->DefaultSwitchOff();
}

void Electricity::SetIndicator(bool on) {
  if (!LampIndicator) return;
  lamp_glow::Set(LampIndicator->GetComponent<lb::MeshRenderer>(), on);
  const auto& children = LampIndicator->transform().children();
  if (children.empty()) return;
  if (auto* light = children.front()->gameObject().GetComponent<lb::Light>()) light->SetEnabled(on);
}
