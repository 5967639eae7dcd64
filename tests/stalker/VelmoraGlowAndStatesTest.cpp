// Her glow and eye shine by the player's distance, and the state names the dump and the
// transition records use.
#include <gtest/gtest.h>

#include "building/SceneNames.h"
#include "platform/core/Engine.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraTypes.h"
#include "support/TestEngine.h"

namespace {

// Two independent tests: one drives ApplyGlow directly and reads the result back from the
// materials it was given, the other sends AIState values through their names and back.
TEST(VelmoraGlow, SelfLitAndEyeAlphaFollowTheDistanceBands) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* go = engine->CreateGameObject(scene_object::Velmora);
  auto* ai = go->AddComponent<VelmoraAI>();
  auto body = lb::Material::Create("body");
  auto eyes = lb::Material::Create("eyes");
  ai->toonShader = {body};
  ai->eyeShader = eyes;
  struct Case {
    float distance, lit, eyeAlpha;
  };
  // The expected values lie on a straight blend between 5 and 3: at 4 the share is (5 - 4) / 2 =
  // 0.5, giving 0.1 * 0.5 = 0.05 lit and 1 - 0.5 = 0.5 alpha. 6 and 2 check that both ends hold.
  for (const Case c : {Case{6.0f, 0.0f, 1.0f}, Case{5.0f, 0.0f, 1.0f}, Case{4.0f, 0.05f, 0.5f}, Case{3.0f, 0.1f, 0.0f},
                       Case{2.0f, 0.1f, 0.0f}}) {
    ai->ApplyGlow(c.distance, AIState::Searching);
    EXPECT_NEAR(body->GetFloat("_SelfLitIntensity"), c.lit, 1e-6f) << c.distance;
    EXPECT_NEAR(eyes->GetColor("_Color").a, c.eyeAlpha, 1e-6f) << c.distance;
  }
  // At this distance Searching gave alpha 1, so the zero comes from the state alone.
  ai->ApplyGlow(6.0f, AIState::HideInsideLocker);
  EXPECT_EQ(eyes->GetColor("_Color").a, 0.0f);
}

TEST(VelmoraStates, EveryStateHasItsOwnNameAndReadsBack) {
  for (int i = 0; i < kAIStateCount; ++i) {
    const auto state = static_cast<AIState>(i);
    AIState back = AIState::Idle;
    // If two states shared a name, one would read back as the other and fail.
    ASSERT_TRUE(AIStateFromName(AIStateName(state), back)) << i;
    EXPECT_EQ(back, state) << AIStateName(state);
  }
  EXPECT_EQ(AIStateName(AIState::Searching), "Searching");
  EXPECT_EQ(AIStateName(AIState::CountingTen), "CountingTen");
  EXPECT_EQ(AIStateName(static_cast<AIState>(40)), "?");
  AIState untouched = AIState::Moving;
  // Lookup is case-sensitive, and a failed one must leave the output as it was.
  EXPECT_FALSE(AIStateFromName("searching", untouched));
  EXPECT_EQ(untouched, AIState::Moving);
}

}  // namespace
