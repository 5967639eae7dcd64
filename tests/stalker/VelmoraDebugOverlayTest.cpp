// Her debug overlay in the headless school: hidden and untouched while ai_debug is 0; with 1 her
// label names her state, the path shows corners while she walks, and the sight ray's result
// follows what stands between her and the player.
#include <gtest/gtest.h>

#include "StalkerSchoolScene.h"
#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "interfaces/VelmoraCvars.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraDebugOverlay.h"
#include "support/TestEngine.h"

namespace {

struct OverlaySchool : stalker_test::School {
  VelmoraDebugOverlay* overlay = nullptr;

  OverlaySchool() : stalker_test::School(5) {
    overlay = engine->FindObjectOfType<VelmoraDebugOverlay>();
    if (she) SwitchHerOn();
  }
  ~OverlaySchool() { stalker_cvars::cvar_ai_debug.Set(0); }
  bool Run(const char* line) { return engine->Get<lb::Console>().Execute(line); }
};

TEST(VelmoraDebugOverlay, DrawnOnlyWhileAiDebugIsOn) {
  OverlaySchool s;
  ASSERT_TRUE(s.she && s.overlay);
  s.Step(0.5f);
  EXPECT_FALSE(s.overlay->shown());
  EXPECT_EQ(s.overlay->label(), nullptr) << "nothing is built before the first use";

  ASSERT_TRUE(s.Run("ai_debug 1"));
  s.Step(1.0f);
  ASSERT_TRUE(s.overlay->shown());
  ASSERT_NE(s.overlay->label(), nullptr);
  EXPECT_TRUE(s.overlay->label()->activeInHierarchy());
  EXPECT_EQ(s.overlay->labelText().rfind(std::string(AIStateName(s.she->state())), 0), 0u) << s.overlay->labelText();
  if (s.she->HasDestination()) {
    EXPECT_GE(s.overlay->cornersShown(), 2);
  }

  ASSERT_TRUE(s.Run("ai_debug 0"));
  s.Step(0.1f);
  EXPECT_FALSE(s.overlay->shown());
  EXPECT_FALSE(s.overlay->label()->activeInHierarchy());
}

// Hall D runs along x at z 0..4; class room D2 (x 14..24, z 4..12) lies behind its north wall.
TEST(VelmoraDebugOverlay, TheSightRayTellsSeenFromBlockedAndOutOfView) {
  struct Case {
    const char* player;  // setpos, capsule centre and yaw
    float herYaw;
    SightRayResult expected;
  };
  for (const Case c : {Case{"setpos 18 1 2 -90", 90.0f, SightRayResult::SeesPlayer},
                       Case{"setpos 18 1 8 -90", 90.0f, SightRayResult::Blocked},
                       Case{"setpos 18 1 2 -90", -90.0f, SightRayResult::OutOfView}}) {
    OverlaySchool s;
    ASSERT_TRUE(s.she && s.overlay);
    s.she->gameObject().SendMessage(stalker_msg::SetStalkerActive, false);  // she stays where she is put
    ASSERT_TRUE(s.Run(c.player));
    ASSERT_TRUE(s.Run("ai_debug 1"));
    s.Step(0.05f);
    s.she->playerAgent->Warp({8.0f, 0.0f, 2.0f});
    s.she->transform().SetRotation(lb::Quaternion::Euler(0.0f, c.herYaw, 0.0f));
    s.Step(0.05f);
    EXPECT_EQ(s.overlay->sightResult(), c.expected) << c.player << " her yaw " << c.herYaw;
    EXPECT_EQ(s.overlay->sightRay()->activeSelf(), true);
  }
}

}  // namespace
