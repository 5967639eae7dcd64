// One small scene — a class-room door, a lamp, a camera, a speaker and a screen with a button —
// driven the way gameplay drives the engine services together: a pointer click on the button opens
// the door by animation, the clip's event rings a bell through the audio service, a scripted key
// switches the lamp, and the door's state is saved as JSON, encrypted and read back.
#include <gtest/gtest.h>

#include <utility>

#include "platform/ads/Ads.h"
#include "platform/ads/AdsBackend.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MessageDef.h"
#include "platform/core/Tags.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/storage/Cipher.h"
#include "platform/storage/JsonFile.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "support/TestEngine.h"

namespace {

namespace test_msg {
LB_MESSAGE(UseObject, bool);
LB_MESSAGE(OnDoorOpened, std::string);
}  // namespace test_msg

// The door's own behaviour: opens by clip, rings when the clip says it is open.
class FixtureDoor : public lb::Component {
  LB_COMPONENT(FixtureDoor)
 public:
  static void Reflect(lb::ComponentTypeBuilder<FixtureDoor>& b) {
    b.Message(test_msg::UseObject, &FixtureDoor::UseObject).Message(test_msg::OnDoorOpened, &FixtureDoor::OnDoorOpened);
    b.SaveField("isOpen", &FixtureDoor::isOpen);
  }
  void UseObject(bool) { gameObject().GetComponent<lb::Animation>()->Play("DoorOpen"); }
  void OnDoorOpened(std::string side) {
    isOpen = true;
    openedFrom = std::move(side);
    gameObject().GetComponent<lb::AudioSource>()->Play();
  }
  bool isOpen = false;
  std::string openedFrom;
};

// Turns the lamp on and off with the light key, as a held item would.
class LampSwitch : public lb::Component {
  LB_COMPONENT(LampSwitch)
 public:
  void Update() override {
    if (engine().Get<lb::Input>().GetKeyDown(lb::KeyCode::F)) lamp->SetEnabled(!lamp->enabled());
  }
  lb::Light* lamp = nullptr;
};

TEST(ServicesFixture, OneSceneUsesEveryEngineService) {
  auto engine = testing_support::MakeEngine();
  engine->Get<lb::Screen>().SetResolution(1280, 720, false);

  // Render state: a camera, a lamp and a door leaf with a wooden material.
  lb::GameObject* cameraObject = engine->CreateGameObject("MainCamera");
  cameraObject->SetTag(lb::tags::MainCamera);
  auto* camera = cameraObject->AddComponent<lb::Camera>();
  lb::GameObject* lampObject = engine->CreateGameObject("CeilingLight");
  auto* lamp = lampObject->AddComponent<lb::Light>();
  lamp->lightType = lb::LightType::Point;
  lamp->SetEnabled(false);
  engine->CreateGameObject("switch")->AddComponent<LampSwitch>()->lamp = lamp;

  lb::GameObject* door = engine->CreateGameObject("A1 door");
  door->transform().SetPosition({0, 0, 5});
  auto* leaf = door->AddComponent<lb::MeshRenderer>();
  leaf->sharedMaterials.push_back(lb::Material::Create("wood"));
  leaf->material()->SetColor("_Color", lb::Color(0.4f, 0.25f, 0.1f));

  // Animation: the open clip turns the leaf 90 degrees and reports at half way.
  std::string error;
  const lb::AnimationClipPtr open = lb::AnimationClip::FromJson(lb::Json::parse(R"({
      "name": "DoorOpen", "length": 1.0, "wrapMode": "Once",
      "events": [{"time": 0.5, "function": "OnDoorOpened", "string": "hall"}],
      "curves": [{"path": "", "rotation": [{"time": 0, "value": {"x": 0, "y": 0, "z": 0}},
                                           {"time": 1, "value": {"x": 0, "y": 90, "z": 0}}]}]})"),
                                                                error);
  ASSERT_TRUE(open) << error;
  auto* animation = door->AddComponent<lb::Animation>();
  animation->playAutomatically = false;
  animation->AddClip(open);

  // Audio: the bell the door rings, one second long.
  auto* speaker = door->AddComponent<lb::AudioSource>();
  speaker->clip = engine->Get<lb::AudioLibrary>().Register("DoorBell", 1.0f);
  auto* doorLogic = door->AddComponent<FixtureDoor>();

  // Widgets: a screen-wide canvas with one "Use" button that sends the door its message.
  lb::GameObject* canvasObject = engine->CreateGameObject("Canvas");
  canvasObject->AddComponent<lb::RectTransform>();
  canvasObject->AddComponent<lb::Canvas>();
  lb::GameObject* buttonObject = engine->CreateGameObject("Use", &canvasObject->transform());
  auto* rect = buttonObject->AddComponent<lb::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
  rect->anchoredPosition = {100, 100};
  rect->sizeDelta = {200, 80};
  buttonObject->AddComponent<lb::Image>();
  buttonObject->AddComponent<lb::Button>()->onClick.AddListener(
      [door] { door->SendMessage(test_msg::UseObject, false); });

  // Ads: a break ad as the game asks for one between plays.
  auto& ads = engine->Get<lb::Ads>();
  ads.Initialize();

  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(engine->Get<lb::RenderWorld>().cameras().front(), camera);
  EXPECT_EQ(camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}).direction, lb::Vector3(0, 0, 1));

  // A click on the button opens the door; at half time the event rings the bell once.
  auto& events = engine->Get<lb::EventSystem>();
  events.InjectPointerDown({150, 130});
  events.InjectPointerUp({150, 130});
  EXPECT_TRUE(animation->IsPlaying("DoorOpen"));
  testing_support::StepSeconds(*engine, 0.45f);
  EXPECT_FALSE(doorLogic->isOpen);
  testing_support::StepSeconds(*engine, 0.1f);
  EXPECT_TRUE(doorLogic->isOpen);
  EXPECT_EQ(doorLogic->openedFrom, "hall");
  EXPECT_TRUE(speaker->isPlaying());
  testing_support::StepSeconds(*engine, 0.6f);
  EXPECT_NEAR(door->transform().eulerAngles().y, 90.0f, 0.5f);
  EXPECT_FALSE(animation->isPlaying());
  testing_support::StepSeconds(*engine, 0.5f);
  EXPECT_FALSE(speaker->isPlaying()) << "the bell lasts exactly its clip";

  // A scripted key press switches the lamp for one frame's worth of "down".
  auto& input = engine->Get<lb::Input>();
  for (const lb::InputEvent& e : lb::InputScript::Parse("0 key F down\n0 key F up\n").events) input.Apply(e);
  engine->Step(1.0f / 60.0f);
  engine->Step(1.0f / 60.0f);
  EXPECT_TRUE(lamp->enabled());

  // Saving: the door's saveable fields as pretty JSON, encrypted, decrypted and loaded back.
  const lb::Json saved = FixtureDoor::StaticType().SaveFields(*doorLogic, true);
  const std::string text = lb::JsonFile::Pretty(saved);
  EXPECT_EQ(text, "{\n  \"isOpen\": true\n}");
  const std::string key = "0123456789abcdef";
  const lb::CipherResult sealed = lb::Cipher::Encrypt(text, key);
  ASSERT_TRUE(sealed.ok) << sealed.error;
  EXPECT_FALSE(lb::Cipher::Decrypt(sealed.text, "fedcba9876543210").ok);
  const lb::CipherResult opened = lb::Cipher::Decrypt(sealed.text, key);
  ASSERT_TRUE(opened.ok) << opened.error;
  lb::Json restored;
  ASSERT_TRUE(lb::JsonFile::Parse(opened.text, restored, error)) << error;
  doorLogic->isOpen = false;
  EXPECT_TRUE(FixtureDoor::StaticType().LoadFields(*doorLogic, restored));
  EXPECT_TRUE(doorLogic->isOpen);

  ads.ShowBreakAd();
  ads.ShowBanner();
  ads.HideBanner();
  const lb::LoggingAdsBackend* log = ads.loggingBackend();
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->Count(lb::AdCall::Initialize), 1);
  EXPECT_EQ(log->Count(lb::AdCall::ShowBanner), 1);
  EXPECT_EQ(log->Count(lb::AdCall::HideBanner), 1);
  EXPECT_EQ(log->Count(lb::AdCall::ShowInterstitial) + log->Count(lb::AdCall::ShowDefaultAd), 1);
}

}  // namespace
