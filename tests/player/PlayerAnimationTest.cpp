// The player's clips and state machine: camera bob and arms follow the gait, the body takes the
// speed, stance and key-in-hand pose, landings tilt the view, breathing stills while aiming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerFixture.h"
#include "bindings/BindingNames.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/widgets/TextMesh.h"
#include "player/BreathAnim.h"
#include "player/Footsteps.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

using player_fixture::MakeScene;

namespace {

float Weight(lb::Animation& anim, const char* clip) {
  return anim.IsPlaying(clip) ? anim.GetState(clip)->weight : 0.0f;
}

}  // namespace

TEST(PlayerClips, CameraArmsAndBodyFollowTheGaitAndStance) {
  auto s = MakeScene();
  PlayerController& pc = *s.controller;
  ASSERT_TRUE(pc.cameraAnimations && pc.armsAnimations && pc.playerAnimModel);
  lb::Animation& cam = *pc.cameraAnimations;
  lb::Animation& arms = *pc.armsAnimations;
  lb::Animator& body = *pc.playerAnimModel;
  auto& input = s.engine->Get<lb::Input>();

  EXPECT_FLOAT_EQ(Weight(cam, "CameraIdle"), 1.0f);
  EXPECT_FLOAT_EQ(Weight(arms, "ArmsIdle"), 1.0f);

  input.SetAxis(input_axis::Vertical, 1.0f);
  const lb::Vector3 rest = cam.transform().localPosition();
  float bobSpread = 0.0f;
  for (int i = 0; i < 60; ++i) {
    testing_support::StepFrames(*s.engine, 1);
    bobSpread = std::max(bobSpread, lb::Vector3::Distance(rest, cam.transform().localPosition()));
  }
  EXPECT_FLOAT_EQ(Weight(cam, "CameraWalk"), 1.0f);
  EXPECT_FALSE(cam.IsPlaying("CameraIdle"));
  EXPECT_FLOAT_EQ(Weight(arms, "ArmsWalk"), 1.0f);
  // Arms walk pace: body speed over adjustAnimSpeed.
  EXPECT_NEAR(arms.GetState("ArmsWalk")->speed, pc.walkSpeed / pc.adjustAnimSpeed, 0.05f);
  EXPECT_GT(bobSpread, 0.02f);  // the bob clip really moves the camera
  EXPECT_FLOAT_EQ(body.GetFloat("speed"), pc.walkSpeed);
  EXPECT_TRUE(body.GetCurrentAnimatorStateInfo(0).IsName("Walk"));

  input.SetButtonState(input_button::Sprint, true);
  testing_support::StepSeconds(*s.engine, 1.0f);
  EXPECT_TRUE(pc.run);
  EXPECT_FLOAT_EQ(Weight(cam, "CameraRun"), 1.0f);
  EXPECT_FLOAT_EQ(Weight(arms, "ArmsRun"), 1.0f);
  EXPECT_FLOAT_EQ(body.GetFloat("speed"), pc.runSpeed);

  input.SetButtonState(input_button::Sprint, false);
  input.SetAxis(input_axis::Vertical, 0.0f);
  testing_support::StepSeconds(*s.engine, 1.0f);
  EXPECT_FLOAT_EQ(Weight(cam, "CameraIdle"), 1.0f);
  EXPECT_FLOAT_EQ(body.GetFloat("speed"), 0.0f);
  EXPECT_TRUE(body.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  input.TapButton(input_button::Crouch);
  testing_support::StepSeconds(*s.engine, 0.5f);
  EXPECT_TRUE(body.GetBool("crouching"));
  EXPECT_TRUE(body.GetCurrentAnimatorStateInfo(0).IsName("Crouch"));

  EXPECT_FLOAT_EQ(body.GetLayerWeight(1), 0.0f);
  pc.HoldKey(3, "A1 Key");
  testing_support::StepFrames(*s.engine, 1);
  EXPECT_FLOAT_EQ(body.GetLayerWeight(1), 1.0f);
  EXPECT_EQ(pc.keyCode->text, "A1 Key");
  EXPECT_TRUE(pc.fpsKeyObj->activeSelf());
  pc.RemoveKeyFromHand();
  testing_support::StepFrames(*s.engine, 1);
  EXPECT_FLOAT_EQ(body.GetLayerWeight(1), 0.0f);
  EXPECT_FALSE(pc.fpsKeyObj->activeSelf());
}

TEST(PlayerClips, LadderAndAirborneFramesSettleOnTheIdleClips) {
  auto s = MakeScene();
  PlayerController& pc = *s.controller;
  s.engine->Get<lb::Input>().SetAxis(input_axis::Vertical, 1.0f);
  testing_support::StepSeconds(*s.engine, 1.0f);
  ASSERT_FLOAT_EQ(Weight(*pc.cameraAnimations, "CameraWalk"), 1.0f);
  pc.onLadder = true;  // as if a ladder volume had been entered
  testing_support::StepSeconds(*s.engine, 0.5f);
  EXPECT_FLOAT_EQ(Weight(*pc.cameraAnimations, "CameraIdle"), 1.0f);
  EXPECT_FLOAT_EQ(Weight(*pc.armsAnimations, "ArmsIdle"), 1.0f);
  EXPECT_FALSE(pc.run);
}

TEST(PlayerLanding, ShortFallsTiltTheViewAndSoundHardOnesTiltMoreThenItSettles) {
  struct Case {
    float height;
    float pitch;    // degrees of forward tilt of both pivots
    int landClips;  // landing sound clips started
  };
  // At or below 0.1 m nothing; a safe landing 7 degrees; one over the limit 12 degrees (with damage).
  const Case cases[] = {{0.1f, 0.0f, 0}, {3.0f, 7.0f, 2}, {8.5f, 12.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    auto s = MakeScene();
    PlayerController& pc = *s.controller;
    auto* steps = s.player->GetComponent<Footsteps>();
    const int before = steps->stepsPlayed();
    // The last airborne frame was `height` below the top of the fall.
    pc.falling = true;
    pc.currentPosition = {0.0f, 0.0f, 0.0f};
    pc.highestPoint = c.height;
    auto tilt = [](const lb::Ref<lb::GameObject>& pivot) {
      return lb::Mathf::DeltaAngle(0.0f, pivot->transform().localEulerAngles().x);
    };
    float peakView = 0.0f, peakArms = 0.0f;
    for (int i = 0; i < 30; ++i) {
      testing_support::StepFrames(*s.engine, 1);
      peakView = std::max(peakView, tilt(pc.fallEffect));
      peakArms = std::max(peakArms, tilt(pc.fallEffectWeap));
    }
    // The stabilizer already pulls back within the frame the tilt peaks in (frame time x 2).
    EXPECT_NEAR(peakView, c.pitch, 0.05f + c.pitch * 0.04f);
    EXPECT_NEAR(peakArms, c.pitch, 0.05f + c.pitch * 0.04f);
    EXPECT_EQ(steps->stepsPlayed() - before, c.landClips);
    // Then the view settles back to rest.
    testing_support::StepSeconds(*s.engine, 3.0f);
    EXPECT_LT(std::fabs(tilt(pc.fallEffect)), 0.1f);
    EXPECT_LT(std::fabs(tilt(pc.fallEffectWeap)), 0.1f);
  }
}

TEST(PlayerClips, BreathingStillsWhileAiming) {
  auto s = MakeScene();
  auto* breath = s.player->GetComponentInChildren<BreathAnim>();
  ASSERT_NE(breath, nullptr);
  lb::Animation& anim = *breath->anim;
  auto& input = s.engine->Get<lb::Input>();
  testing_support::StepFrames(*s.engine, 2);
  EXPECT_FLOAT_EQ(Weight(anim, "Breath"), 1.0f);
  EXPECT_FALSE(anim.IsPlaying("BreathIdle"));
  input.SetButtonState(input_button::Aim, true);
  testing_support::StepSeconds(*s.engine, 0.5f);
  EXPECT_FLOAT_EQ(Weight(anim, "BreathIdle"), 1.0f);
  EXPECT_FALSE(anim.IsPlaying("Breath"));
  input.SetButtonState(input_button::Aim, false);
  testing_support::StepFrames(*s.engine, 2);
  EXPECT_FLOAT_EQ(Weight(anim, "Breath"), 1.0f);
  EXPECT_FALSE(anim.IsPlaying("BreathIdle"));
}
