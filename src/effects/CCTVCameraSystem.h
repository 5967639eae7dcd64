#pragma once
// The school's security cameras and what the staff-room monitors show. Camera k (its index in
// `cctvCams` is its camera ID, its object name the label) can render into one channel; monitor m
// shows `channels[m.monitorIndex]`. A camera renders exactly while it holds a channel, so cameras
// nobody watches cost nothing. Once a second it looks at the floor the stalker stands on and,
// when that floor names another camera (CustomTag.cameraRecordTag), switches every powered
// monitor to it: the monitors follow her. A power cut leaves only camera 0 with signal.
//
// One per scene. Headless the same state is kept; only the pixels are missing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

class CTVMonitor;

class CCTVCameraSystem : public lb::Component {
  LB_COMPONENT(CCTVCameraSystem)

 public:
  static void Reflect(lb::ComponentTypeBuilder<CCTVCameraSystem>& b);
  static constexpr float kTrackEverySeconds = 1.0f;

  std::vector<lb::Ref<lb::Camera>> cctvCams;
  std::vector<lb::RenderTexturePtr> channels;
  std::vector<bool> activeCams;  // has signal, one per camera
  std::vector<lb::Ref<CTVMonitor>> monitors;
  int prevCam = -1;             // the camera that last lost a channel
  int currentChannelsLive = 0;  // camera the tracking last switched the monitors to

  void Start() override;

  // Refreshes what `monitor` shows, first advancing it to the next camera when `isIncrement`.
  void SwitchCameraForMonitor(CTVMonitor& monitor, bool isIncrement);
  // Shows camera `index` on `monitor` when that camera has signal; otherwise nothing happens.
  void SwitchCameraForMonitor(CTVMonitor& monitor, int index);
  void ActivateAllCameras();
  void DeActivateAllCameras();
  // The first camera rendering into `channel` stops doing so and becomes prevCam.
  void RemoveRenderTextureFromLastCamera(const lb::RenderTexturePtr& channel);
  // Every camera renders exactly when it holds a channel.
  void DisableAllCamerasWithOutRenderTexture();
  // Power back: every camera has signal and every monitor power. Power cut: cameras but camera 0
  // lose signal, the first monitor is refreshed and every other monitor loses power.
  void ActivateCameraSystemAndMonitors();
  void DectivateCameraSystemAndMonitors();

  // One step of the stalker tracking: `cameraTag` is the camera of the floor she stands on (-1 for
  // none). Switches every powered monitor when it names another camera than the last tracked one.
  void TrackCamera(int cameraTag);
  // The camera of the floor under the stalker's feet, or -1 (no stalker, no tagged floor).
  int StalkerFloorCamera();

  bool HasSignal(int camera) const;
  int CameraCount() const { return static_cast<int>(cctvCams.size()); }
  // Object name of camera `index`, or "" when there is none.
  const std::string& CameraName(int index) const;

 private:
  lb::Routine TrackStalker();
  std::vector<lb::RaycastHit> floorHits_;
};
