/*
 * Routes a limited set of render textures between cameras and monitors. Each change of picture
 * ends in the bool overload of SwitchCameraForMonitor, which hands the channel over, updates
 * label, screen and overlay, and then re-evaluates which cameras render. Signal (activeCams)
 * belongs to a camera and power to a monitor; the power messages change both. Start must run
 * before the rest, since it sizes activeCams and collects the monitors that tracking and power
 * changes loop over.
 */
#include "effects/CCTVCameraSystem.h"

#include <limits>
#include <string>

#include "building/CustomTag.h"
#include "effects/CTVMonitor.h"
#include "effects/WorldEffectsMessages.h"
#include "interfaces/VelmoraLink.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr float kFloorProbeUp = 0.5f;      // metres above her feet the floor probe starts
constexpr float kFloorProbeLength = 3.0f;  // metres down from there
// CameraName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoName;
}  // namespace

void CCTVCameraSystem::Reflect(lb::ComponentTypeBuilder<CCTVCameraSystem>& b) {
  b.Field("currentChannelsLive", &CCTVCameraSystem::currentChannelsLive);
  b.Message(world_effects_msg::ActivateCameraSystemAndMonitors, &CCTVCameraSystem::ActivateCameraSystemAndMonitors);
  b.Message(world_effects_msg::DectivateCameraSystemAndMonitors, &CCTVCameraSystem::DectivateCameraSystemAndMonitors);
}

void CCTVCameraSystem::Start() {
  activeCams.assign(cctvCams.size(), true);
  monitors.clear();
  for (CTVMonitor* m : engine().FindObjectsOfType<CTVMonitor>(true)) {
    // A monitor that already names a system keeps it, but it is listed here all the same.
    if (!m->cameraSystem) m->cameraSystem = this;
    monitors.emplace_back(m);
  }
  floorHits_.reserve(16);
  for (const auto& m : monitors)
    if (m && m->hasPower) SwitchCameraForMonitor(*m, false);
  StartCoroutine(TrackStalker());
}

bool CCTVCameraSystem::HasSignal(int camera) const {
  // The range check lets callers pass a raw camera tag or index, including -1.
  return camera >= 0 && camera < static_cast<int>(activeCams.size()) && activeCams[static_cast<size_t>(camera)];
}

const std::string& CCTVCameraSystem::CameraName(int index) const {
  if (index < 0 || index >= CameraCount() || !cctvCams[static_cast<size_t>(index)]) return kNoName;
  return cctvCams[static_cast<size_t>(index)]->gameObject().name();
}

void CCTVCameraSystem::SwitchCameraForMonitor(CTVMonitor& monitor, bool isIncrement) {
  if (cctvCams.empty()) return;
  const int count = CameraCount();
  // An index out of range is reset before the advance, so with several cameras such a monitor
  // moves on to camera 1, not 0.
  if (monitor.currentCamera < 0 || monitor.currentCamera >= count) monitor.currentCamera = 0;
  // Wraps round: with 4 cameras, 3 is followed by 0.
  if (isIncrement) monitor.currentCamera = (monitor.currentCamera + 1) % count;
  lb::Camera* camera = cctvCams[static_cast<size_t>(monitor.currentCamera)].get();
  // The index has already moved on, so an empty slot leaves the old picture up and the next use
  // steps past it.
  if (!camera) return;
  if (monitor.monitorIndex < 0 || monitor.monitorIndex >= static_cast<int>(channels.size())) {
    lb::Log::Error("CCTVCameraSystem: monitor " + monitor.gameObject().name() + " has channel " +
                   std::to_string(monitor.monitorIndex) + " of " + std::to_string(channels.size()));
    return;
  }
  const lb::RenderTexturePtr& channel = channels[static_cast<size_t>(monitor.monitorIndex)];
  // A camera that already renders keeps its texture, and the monitor then shows that one. If
  // camera 2 holds channel 0, a monitor of channel 1 switched to camera 2 shows channel 0.
  if (!camera->targetTexture) {
    // Released first, so that two cameras do not draw into the same texture.
    RemoveRenderTextureFromLastCamera(channel);
    camera->targetTexture = channel;
  }
  const bool signal = HasSignal(monitor.currentCamera);
  if (monitor.camNam) {
    monitor.camNam->text = camera->gameObject().name();
    monitor.camNam->color = signal ? lb::Color::green() : lb::Color::red();
  }
  if (monitor.currentMaterial) {
    monitor.currentMaterial->SetColor(signal ? lb::Color::white() : lb::Color::black());
    monitor.currentMaterial->SetMainTexture(signal ? camera->targetTexture : nullptr);
  }
  monitor.SetOverlayVisible(!signal);
  monitor.showsSignal = signal;
  // Has to follow the handover: it switches on the camera that gained the channel and switches off
  // the one that lost it.
  DisableAllCamerasWithOutRenderTexture();
}

void CCTVCameraSystem::SwitchCameraForMonitor(CTVMonitor& monitor, int index) {
  if (!HasSignal(index)) return;
  monitor.currentCamera = index;
  SwitchCameraForMonitor(monitor, false);
}

void CCTVCameraSystem::RemoveRenderTextureFromLastCamera(const lb::RenderTexturePtr& channel) {
  for (size_t i = 0; i < cctvCams.size(); ++i) {
    lb::Camera* c = cctvCams[i].get();
    if (!c || c->targetTexture != channel) continue;
    c->targetTexture = nullptr;
    prevCam = static_cast<int>(i);
    return;
  }
}

void CCTVCameraSystem::DisableAllCamerasWithOutRenderTexture() {
  for (const auto& c : cctvCams)
    if (c) c->SetEnabled(c->targetTexture != nullptr);
}

void CCTVCameraSystem::ActivateAllCameras() { activeCams.assign(cctvCams.size(), true); }

void CCTVCameraSystem::DeActivateAllCameras() {
  // Starts at 1, which is what leaves camera 0 its signal.
  for (size_t i = 1; i < activeCams.size(); ++i) activeCams[i] = false;
}

void CCTVCameraSystem::ActivateCameraSystemAndMonitors() {
  ActivateAllCameras();
  for (const auto& m : monitors)
    if (m) m->GetPower();
}

void CCTVCameraSystem::DectivateCameraSystemAndMonitors() {
  // Signals go first, so the refresh of the first monitor below already shows the loss unless it
  // is on camera 0.
  DeActivateAllCameras();
  for (size_t i = 0; i < monitors.size(); ++i) {
    if (!monitors[i]) continue;
    if (i == 0)
      SwitchCameraForMonitor(*monitors[i], false);
    else
      monitors[i]->LoosePower();
  }
}

void CCTVCameraSystem::TrackCamera(int cameraTag) {
  // Only a change of tag acts, so a monitor cycled by hand is left alone until she reaches a floor
  // with another tag. The start value 0 means that tag 0 does nothing at first.
  if (cameraTag < 0 || cameraTag == currentChannelsLive) return;
  currentChannelsLive = cameraTag;
  for (const auto& m : monitors)
    if (m && m->hasPower) SwitchCameraForMonitor(*m, cameraTag);
}

int CCTVCameraSystem::StalkerFloorCamera() {
  lb::GameObject* stalker = VelmoraLink::Object();
  auto* physics = engine().TryGet<lb::PhysicsWorld>();
  if (!stalker || !physics) return -1;
  // Starting above the feet keeps the floor surface below the ray's origin. With feet at height
  // 2.0 the ray runs from 2.5 down to -0.5.
  const lb::Vector3 from = stalker->transform().position() + lb::Vector3::up() * kFloorProbeUp;
  physics->RaycastAll(from, lb::Vector3::down(), floorHits_, kFloorProbeLength, lb::LayerMask::All(),
                      lb::QueryTriggerInteraction::Ignore);
  const CustomTag* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const lb::RaycastHit& hit : floorHits_) {
    // The hits are not assumed to be sorted, so the smallest distance is tracked. Colliders
    // without a CustomTag are passed over, and a tagged floor beneath them still counts.
    if (!hit.collider || hit.distance >= best) continue;
    if (const auto* tag = hit.collider->gameObject().GetComponent<CustomTag>()) {
      nearest = tag;
      best = hit.distance;
    }
  }
  return nearest ? nearest->cameraRecordTag : -1;
}

lb::Routine CCTVCameraSystem::TrackStalker() {
  co_await lb::WaitForSeconds{kTrackEverySeconds};
  // Without a stalker after the first second, tracking ends for good. If she is missing later, the
  // probe gives -1, which TrackCamera ignores.
  if (!VelmoraLink::Object()) co_return;
  while (true) {
    TrackCamera(StalkerFloorCamera());
    co_await lb::WaitForSeconds{kTrackEverySeconds};
  }
}
