// Heal pickups, the heart-beat speed by health, and the blood overlay's material.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include "PlayerFixture.h"
#include "game/Drevn_GameManager.h"
#include "game/GameManagerRig.h"
#include "platform/animation/Animation.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Text.h"
#include "player/CameraBloodEffect.h"
#include "player/Heal.h"
#include "player/HealthManager.h"
#include "player/HeartBeat.h"
#include "player/PlayerRig.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

// The component takes the health from the label's text, so no HealthManager is needed. Health
// below several thresholds uses the lowest of them: 20 lies under both 25 and 50 and gets 2.0.
TEST(HeartBeat, TheLowestThresholdAtOrAboveTheHealthSetsTheClipSpeed) {
  auto engine = testing_support::MakeGameEngine();
  lb::GameObject* heart = engine->CreateGameObject("Heart");
  auto* anim = heart->AddComponent<lb::Animation>();
  // With automatic play off, the clip can be running below only because HeartBeat started it.
  anim->playAutomatically = false;
  anim->AddClip(lb::AnimationClip::Create("HeartBeat", 0.8f, lb::WrapMode::Loop));
  auto* label = engine->CreateGameObject("HealthText")->AddComponent<lb::Text>();
  auto* beat = heart->AddComponent<HeartBeat>();
  // This field takes the object that carries the Animation, not the component.
  beat->m_animation = heart;
  beat->healthText = label;
  beat->beatSpeed = 1.0f;
  beat->heartBeatSpeeds = {{50, 1.5f}, {25, 2.0f}};
  testing_support::StepFrames(*engine, 1);
  EXPECT_TRUE(anim->IsPlaying("HeartBeat"));

  struct Case {
    const char* text;
    float speed;
  };
  // The edges differ: 25 still gets its own entry's 2.0, while 50, the highest threshold, already
  // gives the base beatSpeed.
  const Case cases[] = {{"20", 2.0f}, {"25", 2.0f}, {"40", 1.5f}, {"49", 1.5f}, {"50", 1.0f}, {"150", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->text = c.text;
    testing_support::StepFrames(*engine, 1);
    EXPECT_FLOAT_EQ(anim->GetState("HeartBeat")->speed, c.speed);
  }
  // A label that is not a number keeps the last speed.
  label->text = "";
  testing_support::StepFrames(*engine, 1);
  EXPECT_FLOAT_EQ(anim->GetState("HeartBeat")->speed, 1.0f);

  beat->heartBeatSpeeds.clear();
  // With no thresholds even a health of 5, which would have given 2.0, falls back to beatSpeed.
  EXPECT_FLOAT_EQ(beat->SpeedFor(5), 1.0f);
}

// Uses two pickups in turn, one at 100 health and one at the maximum, to show that a refused heal
// does not consume its pickup.
TEST(HealPickup, HealsAndIsUsedUpButStaysWhenHealthIsAtTheMaximum) {
  auto engine = testing_support::MakeGameEngine();
  // One scene build, as a level's: the manager's parts wake once everything is there.
  engine->BeginSceneBuild();
  player_fixture::Box(*engine, "Ground", {0, -0.5f, 0}, {50, 1, 50});
  CreateGameManagerObject(*engine);
  lb::GameObject* player = CreatePlayerRig(*engine, {0, 0, 0}, 0.0f);
  engine->EndSceneBuild();
  auto* hm = player->GetComponent<HealthManager>();
  // Both pickups share the name "Medkit", so a lookup by name finds the second only once the first
  // is gone.
  auto makePickup = [&](float amount) {
    lb::GameObject* g = engine->CreateGameObject("Medkit");
    g->AddComponent<Heal>()->HealAmout = amount;
    return g;
  };
  lb::GameObject* first = makePickup(30.0f);
  // Pickups are made after the scene build, so they get frames of their own before being used.
  testing_support::StepFrames(*engine, 2);

  first->SendMessage("UseObject", std::any(false));  // as the interaction ray delivers it
  // The used pickup is looked for only after this frame, which gives its removal time to take
  // effect.
  testing_support::StepFrames(*engine, 1);
  EXPECT_FLOAT_EQ(hm->Health, 130.0f);
  EXPECT_EQ(engine->Find("Medkit"), nullptr);

  hm->Health = hm->maximumHealth;
  lb::GameObject* second = makePickup(30.0f);
  testing_support::StepFrames(*engine, 2);
  // The refusal depends on this flag, which a frame has to refresh after Health is written
  // directly; without it the checks below would mean nothing.
  ASSERT_TRUE(hm->isMaximum);
  second->SendMessage("UseObject", std::any(false));
  testing_support::StepFrames(*engine, 1);
  EXPECT_FLOAT_EQ(hm->Health, hm->maximumHealth);
  // Comparing with the pointer shows that this very pickup survived, not merely one of that name.
  EXPECT_EQ(engine->Find("Medkit"), second);
  const auto lines = Drevn_GameManager::Current()->NotificationTexts();
  // The notification panel shows its lines in capitals.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "YOU HAVE MAXIMUM HEALTH"), lines.end());
}

// Calls OnRenderImage by hand, as no real rendering is needed to see what it puts in the material.
TEST(BloodOverlay, TheMaterialCarriesTheAmountAndIsSkippedWithoutAShader) {
  auto s = player_fixture::MakeScene();
  lb::Camera* cam = lb::Camera::main(*s.engine);
  auto* overlay = cam->gameObject().GetComponent<CameraBloodEffect>();
  s.player->GetComponent<HealthManager>()->ApplyDamage(10);
  overlay->OnRenderImage(*cam);
  // Asserted, not expected, because the lines below dereference the material.
  ASSERT_TRUE(overlay->material);
  EXPECT_EQ(overlay->material->shaderName(), overlay->bloodShader);
  EXPECT_FLOAT_EQ(overlay->material->GetFloat("_BloodAmount"), 0.1f);
  EXPECT_FLOAT_EQ(overlay->material->GetFloat("_Distortion"), 1.0f);
  ASSERT_TRUE(overlay->material->GetTexture("_BloodTex"));
  EXPECT_EQ(overlay->material->GetTexture("_BloodTex")->proceduralRecipe, "blood");
  // The bump property is left unset altogether, not set to an empty texture.
  EXPECT_FALSE(overlay->material->HasProperty("_BloodBump"));

  // A material already exists here, so the next call must drop it, not just decline to build one.
  overlay->bloodShader.clear();
  overlay->OnRenderImage(*cam);
  EXPECT_FALSE(overlay->material);
}
