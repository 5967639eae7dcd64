// Movement, stances, falls and ladders of the real player rig on small physics scenes.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "bindings/BindingNames.h"
#include "building/SceneNames.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/HealthManager.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

using player_fixture::Box;
using player_fixture::Hold;
using player_fixture::MakeScene;

namespace {

float Horizontal(const lb::Vector3& a, const lb::Vector3& b) {
  return lb::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

}  // namespace

TEST(PlayerMovement, WalkRunAndDiagonalCoverTheExpectedGround) {
  struct Case {
    const char* what;
    float h, v;
    bool sprint;
    float metres;  // over 2 s
  };
  // The 2 s distances stand for 4 m/s walking and 7 m/s running. The diagonal case still expects 8
  // m in total, about 5.66 m on each axis, where unscaled axes would give about 11.3 m.
  const Case cases[] = {
      {"walk", 0, 1, false, 8.0f},
      {"run", 0, 1, true, 14.0f},
      // Both axes at full deflection: 0.7071 of the speed on each axis, so no faster than one axis.
      {"diagonal walk", 1, 1, false, 8.0f},
      {"backwards walk never runs", 0, -1, true, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = MakeScene();
    s.engine->Get<lb::Input>().SetButtonState(input_button::Sprint, c.sprint);
    testing_support::StepFrames(*s.engine, 1);
    const lb::Vector3 start = s.player->transform().position();
    Hold(*s.engine, c.h, c.v, 2.0f);
    const lb::Vector3 end = s.player->transform().position();
    EXPECT_NEAR(Horizontal(start, end), c.metres, 0.6f);
    EXPECT_TRUE(s.controller->grounded);
    if (c.h != 0 && c.v != 0) {
      EXPECT_NEAR(end.x - start.x, end.z - start.z, 0.2f);
    }
  }
}

TEST(PlayerMovement, MovesAlongItsFacingAndNotAtAllWhenNotControllable) {
  auto s = MakeScene();
  // The look component owns the yaw: turn through it to face +x.
  s.player->GetComponentInChildren<MouseLook>()->rotationX = 90.0f;
  testing_support::StepFrames(*s.engine, 1);
  const lb::Vector3 start = s.player->transform().position();
  Hold(*s.engine, 0, 1, 1.0f);
  const lb::Vector3 mid = s.player->transform().position();
  // At the 4 m/s walk, one second of forward input should fall entirely on x after the 90 degree
  // turn, with z unchanged.
  EXPECT_NEAR(mid.x - start.x, 4.0f, 0.4f);
  EXPECT_NEAR(mid.z - start.z, 0.0f, 0.1f);

  s.controller->controllable = false;
  Hold(*s.engine, 0, 1, 1.0f);
  EXPECT_NEAR(Horizontal(mid, s.player->transform().position()), 0.0f, 0.05f);
}

TEST(PlayerMovement, RunningStopsWhileZoomKeyIsHeld) {
  auto s = MakeScene();
  auto& input = s.engine->Get<lb::Input>();
  input.SetButtonState(input_button::Sprint, true);
  input.SetKeyState(s.controller->ZoomKey, true);
  testing_support::StepFrames(*s.engine, 1);
  const lb::Vector3 start = s.player->transform().position();
  Hold(*s.engine, 0, 1, 1.0f);
  EXPECT_FALSE(s.controller->run);
  // Hold lasts one second, so the metres covered equal the speed in metres per second and can be
  // compared with crouchSpeed directly.
  EXPECT_NEAR(Horizontal(start, s.player->transform().position()), s.controller->crouchSpeed, 0.3f);
}

TEST(PlayerFalls, LandingDamageFollowsTheThresholdsOfTheStance) {
  struct Case {
    int state;
    float height;
    float damage;
  };
  // Standing: 8.0 is still safe, 8.5 costs 5 per metre of the whole fall. Prone: the limit is 4.
  const Case cases[] = {{0, 8.0f, 0.0f}, {0, 8.5f, 42.5f}, {1, 8.5f, 42.5f}, {2, 4.5f, 22.5f}, {2, 3.9f, 0.0f}};
  // A fresh scene per case keeps lost health from carrying over. Past the limit the whole fall is
  // charged: 8.5 m gives 8.5 * 5 = 42.5 and leaves 57.5 health, not 2.5 for the half metre above
  // 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " height " << c.height);
    auto s = MakeScene();
    auto* hm = s.player->GetComponent<HealthManager>();
    ASSERT_TRUE(s.controller->grounded);
    // As if the last airborne frame had been `height` below the top of the fall.
    s.controller->state = c.state;
    s.controller->falling = true;
    s.controller->currentPosition = s.player->transform().position();
    // The player already stands on the ground, so the fall is staged through the fields: with the
    // top c.height above the present y, the next frame sees a landing and works out fallDistance.
    s.controller->highestPoint = s.controller->currentPosition.y + c.height;
    testing_support::StepFrames(*s.engine, 1);
    EXPECT_FALSE(s.controller->falling);
    EXPECT_NEAR(s.controller->fallDistance, c.height, 1e-4f);
    EXPECT_NEAR(hm->Health, 100.0f - c.damage, 1e-3f);
  }
}

TEST(PlayerFalls, ARealDropOverTheLimitHurtsAndAShortOneDoesNot) {
  for (float drop : {3.0f, 12.0f}) {
    SCOPED_TRACE(drop);
    // MakeScene's 30 settling frames run with no floor here, so the player is already falling when
    // the pit is added. The drop must outlast those frames, or the player would be below y = 0 by
    // then.
    auto s = MakeScene({0, drop, 0}, false);
    Box(*s.engine, "Pit", {0, -0.5f, 0}, {20, 1, 20});
    testing_support::StepSeconds(*s.engine, 3.0f);
    auto* hm = s.player->GetComponent<HealthManager>();
    EXPECT_TRUE(s.controller->grounded);
    EXPECT_NEAR(s.player->transform().position().y, 1.0f, 0.15f);
    if (drop < s.controller->standFallTreshold) {
      EXPECT_FLOAT_EQ(hm->Health, 100.0f);
    } else {
      // The measured fallDistance sets the expected damage, since it need not be exactly 12 m; the
      // next check rules out a much shorter fall.
      EXPECT_NEAR(hm->Health, 100.0f - 5.0f * s.controller->fallDistance, 1e-3f);
      EXPECT_GT(s.controller->fallDistance, 11.0f);
    }
  }
}

TEST(PlayerStance, CrouchTogglesAndStandingUpNeedsHeadRoom) {
  auto s = MakeScene();
  auto& input = s.engine->Get<lb::Input>();
  input.TapButton(input_button::Crouch);
  testing_support::StepFrames(*s.engine, 3);
  EXPECT_EQ(s.controller->state, 1);

  // From prone the button stands the player up directly when there is room.
  s.controller->state = 2;
  testing_support::StepFrames(*s.engine, 30);
  input.TapButton(input_button::Crouch);
  testing_support::StepFrames(*s.engine, 3);
  EXPECT_EQ(s.controller->state, 0);

  // Under a ceiling 1.7 m above the floor the same press is refused.
  s.controller->state = 2;
  testing_support::StepFrames(*s.engine, 30);
  const lb::Vector3 p = s.player->transform().position();
  // The slab is 0.5 m thick and centred at 1.95 m, so its underside is at 1.7 m. It is added only
  // once the player is prone, so it does not start out overlapping a standing body.
  Box(*s.engine, "LowCeiling", {p.x, 1.7f + 0.25f, p.z}, {4, 0.5f, 4}, scene_tag::Untagged);
  testing_support::StepFrames(*s.engine, 2);
  EXPECT_LE(s.controller->CheckDistance(), 1.6f);
  input.TapButton(input_button::Crouch);
  testing_support::StepFrames(*s.engine, 3);
  EXPECT_EQ(s.controller->state, 2);
}

TEST(PlayerStance, CrawlZoneForcesProne) {
  auto s = MakeScene();
  // The zone is a trigger, so it does not block the walk. It spans z from 2 to 4, which a player
  // walking from z = 0 at 4 m/s reaches in about half a second.
  Box(*s.engine, "CrawlZone", {0, 1, 3}, {4, 2, 2}, scene_tag::StartCrawl, true);
  Hold(*s.engine, 0, 1, 1.0f);
  EXPECT_EQ(s.controller->state, 2);
  EXPECT_TRUE(s.controller->isCrawling);
}

TEST(PlayerLadder, ForwardClimbsUpOrDownByCameraPitch) {
  for (float pitch : {10.0f, -40.0f}) {
    SCOPED_TRACE(pitch);
    auto s = MakeScene();
    // The trigger runs from z = -0.45 to 2.05 and y = 0 to 6, so the player at the origin is
    // inside it from the start and need not walk onto it.
    Box(*s.engine, "Ladder", {0, 3, 0.8f}, {1.5f, 6, 2.5f}, scene_tag::Ladder, true);
    s.player->GetComponentInChildren<MouseLook>()->SetRotation({0.0f, pitch});
    // Start a little above the floor so that climbing down has room.
    s.player->transform().SetPosition(s.player->transform().position() + lb::Vector3(0, 1.0f, 0));
    testing_support::StepFrames(*s.engine, 5);
    ASSERT_TRUE(s.controller->onLadder);
    const float y0 = s.player->transform().position().y;
    Hold(*s.engine, 0, 1, 0.5f);
    const float dy = s.player->transform().position().y - y0;
    // The vertical input is +1 in both passes and only the pitch differs: looking up (10) must
    // gain height, looking down (-40) must lose it.
    if (pitch > 0) {
      EXPECT_GT(dy, 0.3f);
    } else {
      EXPECT_LT(dy, -0.3f);
    }
  }
}

TEST(PlayerLook, TurnPerAxisUnitScalesWithTheFieldOfView) {
  for (float fov : {60.0f, 30.0f}) {
    SCOPED_TRACE(fov);
    auto s = MakeScene();
    auto* look = s.player->GetComponentInChildren<MouseLook>();
    s.engine->FindWithTag(scene_tag::MainCamera)->GetComponent<lb::Camera>()->fieldOfView = fov;
    const float yaw0 = s.player->transform().eulerAngles().y;
    auto& input = s.engine->Get<lb::Input>();
    // The axis is on for one frame only, because a value left set would turn the view again in the
    // next frame.
    input.SetAxis(lb::Input::MouseX, 1.0f);
    testing_support::StepFrames(*s.engine, 1);
    input.SetAxis(lb::Input::MouseX, 0.0f);
    testing_support::StepFrames(*s.engine, 1);
    // Sensitivity 15 / 30 per unit, times the field of view: 30 degrees at 60, 15 at 30.
    EXPECT_NEAR(look->rotationX, fov / 2.0f, 1e-3f);
    EXPECT_NEAR(lb::Mathf::DeltaAngle(yaw0, s.player->transform().eulerAngles().y), fov / 2.0f, 1e-2f);
  }
}
