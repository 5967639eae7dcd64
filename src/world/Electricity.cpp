/*
 * Holds one power flag and pushes each change of it out to the light switches, the indicator lamp
 * and the camera system. Start collects those targets and gives the switches a link back to this
 * object, so the two switcher messages have nothing to act on before it has run. Both messages set
 * the flag first and then notify the targets one after another. Targets that are absent are
 * skipped, so a scene may lack the lamp or the cameras.
 */
#include "world/Electricity.h"

#include "effects/CCTVCameraSystem.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/VelmoraMessages.h"
#include "interfaces/WorldMessages.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "sound/SoundManager.h"
#include "world/LampGlow.h"
#include "world/LightSwitch.h"
#include "world/VelmoraProximity.h"
#include "world/WorldStateReport.h"

void Electricity::Reflect(lb::ComponentTypeBuilder<Electricity>& b) {
  // Just the flag is saved; the references are gathered again by Start.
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
  // Start overwrites the flag, so a restored value has to be applied after it.
  isPoweredOn = false;
  if (!LampIndicator) LampIndicator = engine().Find(kIndicatorName);
  if (!camSystem) camSystem = engine().FindObjectOfType<CCTVCameraSystem>();
  // Emptying the list first keeps a second run from entering a switch twice.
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
  ActivateCameraSystemAndMonitors();
  stalker_proximity::Tell(stalker_msg::PowerRestored);
}

void Electricity::SwitcherDown() {
  if (SoundManager::instance) SoundManager::instance->PlayPowerSwitch();
  isPoweredOn = false;
  SetIndicator(false);
  DefaultSwitchOffLights();
  DectivateCameraSystemAndMonitors();
}

void Electricity::ElectricityOff(const std::string& Hint) {
  if (GameManagerInterface::instance) GameManagerInterface::instance->ShowHint(Hint);
}

void Electricity::DefaultSwitchOnLights() {
  for (const auto& s : lightSwitch)
    if (s) s->DefaultSwitchOn();
}

void Electricity::DefaultSwitchOffLights() {
  for (const auto& s : lightSwitch)
    if (s) s->DefaultSwitchOff();
}

// The camera system keeps its monitors: it powers them with the cameras and, on a cut, leaves the
// first one (and camera 0) running.
void Electricity::ActivateCameraSystemAndMonitors() {
  if (camSystem) camSystem->ActivateCameraSystemAndMonitors();
}

void Electricity::DectivateCameraSystemAndMonitors() {
  if (camSystem) camSystem->DectivateCameraSystemAndMonitors();
}

void Electricity::SetIndicator(bool on) {
  if (!LampIndicator) return;
  lamp_glow::Set(LampIndicator->GetComponent<lb::MeshRenderer>(), on);
  // The glow and the light are set separately: a lamp without children, or whose first child has
  // no Light, still changes its glow.
  const auto& children = LampIndicator->transform().children();
  if (children.empty()) return;
  if (auto* light = children.front()->gameObject().GetComponent<lb::Light>()) light->SetEnabled(on);
}
