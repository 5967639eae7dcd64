/*
 * Builds the hall cameras and room monitors of the CCTV and ties them together. BuildHallCamera
 * and BuildRoomMonitors note what they make in cameras_ and monitors_; BuildCameraSystem then
 * creates one system object, gives it the cameras in index order and one render texture per
 * monitor, and points each monitor back at it. It must therefore run after the last hall and room,
 * since a camera or monitor built later would not be hooked up.
 */
#include "content/school/CctvBuilder.h"

#include <algorithm>

#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "effects/CCTVCameraSystem.h"
#include "effects/CTVMonitor.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/TextMesh.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

namespace {
constexpr float kCameraFarClip = 40.0f;  // metres: a hall's length, so a feed draws little
const lb::Vector3 kScreenSize{0.6f, 0.4f, 0.08f};
}  // namespace

void CctvBuilder::BuildHallCamera(GameObject* hallObject, const LayoutHall& hall) {
  if (!hall.hasCamera) return;
  GameObject* cam = context_.Child(hallObject, "SecurityCamera " + hall.label, hall.cameraPose.at, hall.cameraPose.yaw);
  cam->transform().Rotate({25.0f, 0.0f, 0.0f});
  auto* camera = cam->AddComponent<lb::Camera>();
  camera->fieldOfView = 70.0f;
  camera->farClipPlane = kCameraFarClip;
  camera->clearFlags = lb::CameraClearFlags::Skybox;
  camera->SetEnabled(false);  // the CCTV system renders it into a monitor texture
  context_.Box(cam, "CameraBody", hall.cameraPose.at, {0.15f, 0.15f, 0.3f}, "metal_locker", false, hall.cameraPose.yaw);
  cameras_.push_back({hall.camera, camera});
}

void CctvBuilder::BuildRoomMonitors(const RoomSite& site) {
  for (const auto& m : site.data.monitors) {
    const Vector3 at = site.At(m.at);
    GameObject* monitor = context_.Box(site.object, "Monitor", at, kScreenSize, "screen", true, m.yaw, 0.0f, false);
    monitor->SetLayer(kInteractLayer);
    // Its own unlit screen material: the system sets its colour and picture.
    lb::MaterialPtr screen = context_.materials.Named("screen")->Clone();
    screen->SetShader("Unlit/Texture");
    screen->SetColor(lb::Color::black());
    monitor->GetComponent<lb::MeshRenderer>()->SetSharedMaterial(screen);
    const Vector3 front = lb::Quaternion::Euler(0.0f, m.yaw, 0.0f) * Vector3::forward();

    // The no-signal panel is centred 0.04 + 0.005 = 0.045 m in front of the monitor's centre.
    // Being 5 mm thick, its back stays 2.5 mm clear of the screen's face, so the two surfaces do
    // not flicker through each other.
    GameObject* overlay =
        context_.Box(site.object, "NoSignal", at + front * (kScreenSize.z * 0.5f + 0.005f),
                     {kScreenSize.x * 0.92f, kScreenSize.y * 0.85f, 0.005f}, "no_signal", false, m.yaw, 0.0f, false);
    overlay->GetComponent<lb::MeshRenderer>()->sharedMaterial()->SetShader("Unlit/Texture");
    overlay->SetActive(false);
    // Text faces its local -z: turned to face out of the screen, read by whoever stands before it.
    GameObject* label =
        context_.Child(site.object, "CameraLabel", at + front * 0.05f + Vector3::up() * 0.27f, m.yaw + 180.0f);
    auto* text = label->AddComponent<lb::TextMesh>();
    text->fontSize = 24;
    text->characterSize = 0.035f;
    text->color = lb::Color::green();

    auto* cctv = monitor->AddComponent<CTVMonitor>();
    // The index is the count so far, over all rooms: 0 for the first monitor, 1 for the next.
    // BuildCameraSystem adds the channels in the same order, so channels[monitorIndex] is this
    // monitor's texture.
    cctv->monitorIndex = static_cast<int>(monitors_.size());
    cctv->currentMaterial = screen;
    cctv->currentCamera = 0;
    // True only while the list is still empty, so the first monitor built starts with power and
    // the order of rooms decides which one that is.
    cctv->hasPower = monitors_.empty();
    cctv->camNam = text;
    cctv->noPower = overlay;
    cctv->clickSound = "PowerSwitch";
    auto* source = monitor->AddComponent<lb::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    cctv->source = source;
    monitors_.push_back(cctv);
  }
}

GameObject* CctvBuilder::BuildCameraSystem() {
  if (cameras_.empty() && monitors_.empty()) return nullptr;
  // The cast turns -1 into the largest unsigned value, so a camera with that index sorts behind 0,
  // 1, 2. The stable sort keeps cameras with equal indices in the order they were built.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const BuiltCamera& a, const BuiltCamera& b) {
    const unsigned ka = static_cast<unsigned>(a.index), kb = static_cast<unsigned>(b.index);  // -1 last
    return ka < kb;
  });
  GameObject* go = context_.Child(context_.root, "CCTVCameraSystem", Vector3::zero());
  auto* system = go->AddComponent<CCTVCameraSystem>();
  for (const BuiltCamera& c : cameras_) system->cctvCams.emplace_back(c.camera);
  for (CTVMonitor* m : monitors_) {
    system->channels.push_back(std::make_shared<lb::RenderTexture>(kChannelWidth, kChannelHeight, 16));
    m->cameraSystem = system;
  }
  return go;
}

}  // namespace content
