// Every blow she lands is seen coming: a scripted slice, stab and push in the real school, each
// stepped frame by frame with the dump read every frame. The blow lands (his health drops, or he
// falls) on the frame the dump says "strike", after at least 0.4 s of "windup" in the blow's
// clip without a break, and her phase passes through "recover" back to none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StalkerSchoolScene.h"
#include "interfaces/PlayerInterface.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"

namespace {

using lb::Vector3;
using stalker_test::kFrame;

struct Blow {
  const char* name;
  const char* clip;
  std::function<void(VelmoraChase&)> start;
  // True once the blow has landed on `p`, given his health before it.
  std::function<bool(const PlayerInterface& p, float healthBefore)> landed;
};

TEST(VelmoraWindup, EveryBlowIsPrecededByItsWindupInTheDump) {
  const Blow blows[] = {
      {"slice", "NewAttackSlice1", [](VelmoraChase& c) { c.SliceAtPlayer(true); },
       [](const PlayerInterface& p, float before) { return p.GetHealth() < before; }},
      {"stab", "Stab", [](VelmoraChase& c) { EXPECT_TRUE(c.StartStab()); },
       [](const PlayerInterface& p, float before) { return p.GetHealth() < before; }},
      {"push", "Push", [](VelmoraChase& c) { c.PushPlayerDown(); },
       [](const PlayerInterface& p, float) { return p.fellDown; }},
  };
  for (const Blow& blow : blows) {
    SCOPED_TRACE(blow.name);
    stalker_test::School s;
    ASSERT_TRUE(s.ready());
    auto* chase = s.she->gameObject().GetComponent<VelmoraChase>();
    auto* p = dynamic_cast<PlayerInterface*>(s.player);
    ASSERT_TRUE(chase && p);
    // She stands 1.2 m in front of him, facing him; her hunt stays off, so only the blow runs.
    s.Place({20.0f, 0.0f, 2.0f}, -90.0f, {18.8f, 0.0f, 2.0f}, 90.0f);
    s.Step(0.2f);
    const float before = p->GetHealth();
    blow.start(*chase);

    double windupStart = -1.0, windupSeconds = 0.0;
    bool landed = false, recovered = false, idleAfter = false;
    std::string phaseAtLanding;
    for (int frame = 0; frame < 150 && !idleAfter; ++frame) {
      testing_support::StepFrames(*s.engine, 1, kFrame);
      const lb::Json her = s.engine->DumpState()["stalker"];
      const std::string phase = her["attackPhase"].is_null() ? "" : her["attackPhase"].get<std::string>();
      const double now = s.engine->time().time;
      if (phase == "windup") {
        EXPECT_EQ(her["attackClip"], blow.clip);
        if (windupStart < 0.0) windupStart = now - kFrame;  // it began in the step before this frame
        EXPECT_FALSE(landed) << "a second wind-up before this blow recovered";
      } else if (windupStart >= 0.0 && windupSeconds == 0.0) {
        windupSeconds = now - kFrame - windupStart;
      }
      if (!landed && blow.landed(*p, before)) {
        landed = true;
        phaseAtLanding = phase;
        EXPECT_EQ(her["attackClip"], blow.clip);
      }
      recovered = recovered || phase == "recover";
      idleAfter = landed && recovered && phase.empty();
      if (blow.name == std::string("stab") && landed) p->attacked = false;  // one thrust is enough here
    }
    ASSERT_TRUE(landed) << "the blow never landed";
    EXPECT_EQ(phaseAtLanding, "strike") << "it landed on the frame of its strike";
    EXPECT_GE(windupSeconds, VelmoraAttackTimeline::kMinWindup - 1e-3) << "wind-up of " << windupSeconds << " s";
    EXPECT_TRUE(idleAfter) << "the blow recovers and her phase returns to none";
    std::printf("%s: wind-up %.3f s before the blow\n", blow.name, windupSeconds);
  }
}

}  // namespace
