// The security cameras and the staff-room monitors: Use cycles a monitor through the cameras, two
// monitors on one camera share its picture, a power cut leaves only camera 0 with signal and the
// first monitor powered, and once a second the monitors follow the floor the stalker stands on.
#include <gtest/gtest.h>

#include "building/CustomTag.h"
#include "effects/CCTVCameraSystem.h"
#include "effects/CTVMonitor.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/WorldMessages.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/widgets/TextMesh.h"
#include "support/TestEngine.h"

namespace {

constexpr int kCameras = 3;

struct Cctv {
  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  CCTVCameraSystem* system = nullptr;
  std::vector<CTVMonitor*> monitors;
  lb::GameObject* stalker = nullptr;

  explicit Cctv(int monitorCount, bool withStalker = false) {
    lb::GameObject* go = engine->CreateGameObject("CCTVCameraSystem");
    system = go->AddComponent<CCTVCameraSystem>();
    for (int i = 0; i < kCameras; ++i) {
      auto* camera =
          engine->CreateGameObject("Hall " + std::string(1, static_cast<char>('A' + i)))->AddComponent<lb::Camera>();
      camera->SetEnabled(false);
      system->cctvCams.emplace_back(camera);
    }
    for (int i = 0; i < monitorCount; ++i) {
      system->channels.push_back(std::make_shared<lb::RenderTexture>(32, 24));
      lb::GameObject* m = engine->CreateGameObject("Monitor" + std::to_string(i));
      auto* monitor = m->AddComponent<CTVMonitor>();
      monitor->monitorIndex = i;
      monitor->cameraSystem = system;
      monitor->currentMaterial = lb::Material::Create("screen");
      monitor->camNam = engine->CreateGameObject("Label")->AddComponent<lb::TextMesh>();
      monitor->noPower = engine->CreateGameObject("NoSignal");
      monitors.push_back(monitor);
    }
    if (withStalker) {
      // Floors 4 m wide along x: cameras 1, none, 0, 2.
      const int tags[] = {1, -1, 0, 2};
      for (int i = 0; i < 4; ++i) {
        lb::GameObject* floor = engine->CreateGameObject("Floor" + std::to_string(i));
        floor->transform().SetPosition({static_cast<float>(i) * 4.0f, -0.5f, 0.0f});
        floor->AddComponent<lb::BoxCollider>()->SetSize({4, 1, 4});
        floor->AddComponent<CustomTag>()->cameraRecordTag = tags[i];
      }
      stalker = engine->CreateGameObject("Stalker");
      VelmoraLink::Publish(*stalker);
      StandOn(2);
    }
    testing_support::StepFrames(*engine, 2);
  }
  void StandOn(int floor) { stalker->transform().SetPosition({static_cast<float>(floor) * 4.0f, 0.0f, 0.0f}); }
  void Use(int monitor) {
    monitors[static_cast<size_t>(monitor)]->gameObject().SendMessage(world_msg::UseObject, false);
  }
  lb::Camera* Cam(int i) const { return system->cctvCams[static_cast<size_t>(i)].get(); }
};

TEST(CctvMonitors, UseCyclesThroughTheCamerasAndWrapsToTheFirst) {
  Cctv c(1);
  CTVMonitor& m = *c.monitors[0];
  const char* names[] = {"Hall B", "Hall C", "Hall A", "Hall B"};
  for (int use = 0; use < 4; ++use) {
    c.Use(0);
    const int shown = (use + 1) % kCameras;
    EXPECT_EQ(m.currentCamera, shown);
    EXPECT_EQ(m.camNam->text, names[use]);
    EXPECT_EQ(m.camNam->color, lb::Color::green());
    EXPECT_EQ(m.currentMaterial->mainTexture(), c.system->channels[0]) << "the monitor shows its channel";
    EXPECT_FALSE(m.noPower->activeSelf());
    // Only the shown camera renders, into the monitor's channel.
    for (int i = 0; i < kCameras; ++i) {
      EXPECT_EQ(c.Cam(i)->enabled(), i == shown) << "use " << use << ", camera " << i;
      EXPECT_EQ(c.Cam(i)->targetTexture != nullptr, i == shown);
    }
  }
}

TEST(CctvMonitors, TwoMonitorsOnOneCameraShowTheChannelItTookFirst) {
  Cctv c(2);
  c.monitors[1]->GetPower();
  // Both start on camera 0: it renders into monitor 0's channel, which monitor 1 shows too.
  EXPECT_EQ(c.Cam(0)->targetTexture, c.system->channels[0]);
  EXPECT_EQ(c.monitors[1]->currentMaterial->mainTexture(), c.system->channels[0]);
  c.Use(1);  // monitor 1 to camera 1, into its own channel
  EXPECT_EQ(c.Cam(1)->targetTexture, c.system->channels[1]);
  EXPECT_EQ(c.monitors[1]->currentMaterial->mainTexture(), c.system->channels[1]);
  EXPECT_EQ(c.Cam(0)->targetTexture, c.system->channels[0]) << "camera 0 keeps monitor 0's channel";
}

TEST(CctvMonitors, PowerCutLeavesCameraZeroAndTheFirstMonitor) {
  Cctv c(2);
  c.system->ActivateCameraSystemAndMonitors();
  EXPECT_TRUE(c.monitors[1]->hasPower);
  c.system->DectivateCameraSystemAndMonitors();
  CTVMonitor& first = *c.monitors[0];
  CTVMonitor& second = *c.monitors[1];
  EXPECT_TRUE(first.hasPower);
  EXPECT_FALSE(second.hasPower);
  EXPECT_EQ(second.currentMaterial->color(), lb::Color::black());
  EXPECT_FALSE(second.camNam->gameObject().activeSelf());
  const int before = second.currentCamera;
  c.Use(1);
  EXPECT_EQ(second.currentCamera, before) << "an unpowered monitor ignores Use";

  for (int use = 0; use < kCameras; ++use) {
    c.Use(0);
    const bool signal = first.currentCamera == 0;
    EXPECT_EQ(first.camNam->color, signal ? lb::Color::green() : lb::Color::red()) << first.currentCamera;
    EXPECT_EQ(first.noPower->activeSelf(), !signal);
    EXPECT_EQ(first.currentMaterial->color(), signal ? lb::Color::white() : lb::Color::black());
    EXPECT_EQ(first.currentMaterial->mainTexture() != nullptr, signal);
  }
  c.system->ActivateCameraSystemAndMonitors();
  EXPECT_TRUE(second.hasPower);
  EXPECT_TRUE(second.camNam->gameObject().activeSelf());
  EXPECT_EQ(second.currentMaterial->color(), lb::Color::white());
}

TEST(CctvMonitors, MonitorsFollowTheStalkersFloorOnceASecond) {
  Cctv c(2, true);
  c.monitors[1]->GetPower();
  auto shown = [&] { return std::make_pair(c.monitors[0]->currentCamera, c.monitors[1]->currentCamera); };
  c.Use(0);      // monitor 0 to camera 1 by hand
  c.StandOn(2);  // camera 0's floor: the last tracked camera is already 0, nothing switches
  testing_support::StepSeconds(*c.engine, 1.5f);
  EXPECT_EQ(shown(), std::make_pair(1, 0));

  c.StandOn(3);
  testing_support::StepSeconds(*c.engine, 0.5f);
  testing_support::StepSeconds(*c.engine, 0.6f);
  EXPECT_EQ(shown(), std::make_pair(2, 2));
  EXPECT_EQ(c.system->currentChannelsLive, 2);

  c.Use(1);      // monitor 1 away by hand; standing on the same floor does not switch it back
  c.StandOn(1);  // a floor without a camera leaves the monitors as they are
  testing_support::StepSeconds(*c.engine, 1.1f);
  EXPECT_EQ(shown(), std::make_pair(2, 0));

  c.system->DectivateCameraSystemAndMonitors();
  c.StandOn(0);  // camera 1 has no signal now: ignored
  testing_support::StepSeconds(*c.engine, 1.1f);
  EXPECT_EQ(c.monitors[0]->currentCamera, 2);

  c.system->ActivateCameraSystemAndMonitors();
  c.StandOn(2);
  testing_support::StepSeconds(*c.engine, 1.1f);
  EXPECT_EQ(shown(), std::make_pair(0, 0)) << "back on camera 0's floor";
}

}  // namespace
