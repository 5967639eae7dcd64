/*
 * Holds the state of one screen and leaves the choice of picture to the camera system. Use and
 * returning power both call SwitchCameraForMonitor, which writes back currentCamera, showsSignal,
 * label and overlay. Losing power is handled here alone, by blanking the screen directly.
 */
#include "effects/CTVMonitor.h"

#include "effects/CCTVCameraSystem.h"
#include "effects/WorldEffectsMessages.h"
#include "interfaces/WorldMessages.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Engine.h"

void CTVMonitor::Reflect(lb::ComponentTypeBuilder<CTVMonitor>& b) {
  b.Field("monitorIndex", &CTVMonitor::monitorIndex);
  b.Field("currentCamera", &CTVMonitor::currentCamera);
  b.Field("hasPower", &CTVMonitor::hasPower);
  b.Field("clickSound", &CTVMonitor::clickSound);
  b.Message(world_msg::UseObject, &CTVMonitor::UseObject);
  b.Message(world_effects_msg::GetPower, &CTVMonitor::GetPower);
  b.Message(world_effects_msg::LoosePower, &CTVMonitor::LoosePower);
}

void CTVMonitor::SetLabelVisible(bool visible) {
  if (camNam) camNam->gameObject().SetActive(visible);
}

void CTVMonitor::SetOverlayVisible(bool visible) {
  if (noPower) noPower->SetActive(visible);
}

void CTVMonitor::Start() {
  if (!source) source = gameObject().GetComponent<lb::AudioSource>();
  if (hasPower) {
    if (currentMaterial) currentMaterial->SetColor(lb::Color::white());
    return;
  }
  if (currentMaterial) currentMaterial->SetColor(lb::Color::black());
  // The overlay stands for a powered screen without signal, so it is hidden when there is no
  // power.
  SetOverlayVisible(false);
  SetLabelVisible(false);
}

void CTVMonitor::UseObject(bool) {
  if (!hasPower) return;
  if (source && !clickSound.empty()) {
    // A missing clip only silences the click; the camera still changes.
    if (lb::AudioClipPtr clip = engine().Get<lb::AudioLibrary>().Get(clickSound)) source->PlayOneShot(clip);
  }
  if (cameraSystem) cameraSystem->SwitchCameraForMonitor(*this, true);
}

void CTVMonitor::GetPower() {
  hasPower = true;
  // Shown first as the fallback: the refresh below hides it again if the camera has signal, and it
  // stays if there is no camera system.
  SetOverlayVisible(true);
  SetLabelVisible(true);
  if (cameraSystem) cameraSystem->SwitchCameraForMonitor(*this, false);
}

void CTVMonitor::LoosePower() {
  // currentCamera is left untouched, so GetPower comes back to the same camera.
  hasPower = false;
  showsSignal = false;
  if (currentMaterial) {
    currentMaterial->SetColor(lb::Color::black());
    currentMaterial->SetMainTexture(nullptr);
  }
  SetOverlayVisible(false);
  SetLabelVisible(false);
}
