// Carrying and throwing in the real school: the grab ray and hold distance, the drop when the
// object lags behind, the suppressed Use prompts, and a thrown chair whose landing is a noise the
// stalker walks to (the impact point, not the player).
#include <gtest/gtest.h>

#include "effects/ImpactEffect.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "player/DragRigidbody.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraController.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"
#include "world/DragDistance.h"
#include "world/DragSound.h"
#include "world/InteractManager.h"
#include "world/WorldFixture.h"

namespace {

using world_fixture::School;

// A2's loose chair stands just inside its door (school-props.json).
const lb::Vector3 kChair{16.0f, 0.0f, 17.2f};

lb::GameObject* ChairOfA2(School& s) {
  for (lb::Rigidbody* body : s.engine->FindObjectsOfType<lb::Rigidbody>())
    if (body->gameObject().name() == "LooseChair" && lb::Vector3::Distance(body->transform().position(), kChair) < 0.3f)
      return &body->gameObject();
  return nullptr;
}

DragRigidbody& Hands(School& s) { return *s.engine->FindObjectOfType<DragRigidbody>(); }

TEST(DragAndThrow, GrabHoldsAtTheRuleDistanceAndASnaggedChairIsLetGo) {
  School s;
  lb::GameObject* chair = ChairOfA2(s);
  ASSERT_NE(chair, nullptr);
  struct Case {
    float standBack;    // metres from the chair, along +z
    float ownDistance;  // DragDistance on the chair, 0: none
    float held;         // expected hold distance
  };
  for (const Case c : {Case{2.6f, 0.0f, 1.75f}, Case{1.2f, 0.0f, -1.0f}, Case{2.6f, 2.2f, 2.2f}}) {
    SCOPED_TRACE(c.standBack);
    if (c.ownDistance > 0.0f) chair->AddComponent<DragDistance>()->dragDistance = c.ownDistance;
    chair->transform().SetPositionAndRotation(kChair, lb::Quaternion::identity());
    s.Step(0.5f);
    s.StandAndLook(kChair + lb::Vector3(0.0f, 0.0f, c.standBack),
                   chair->transform().position() + lb::Vector3(0, 0.4f, 0));
    s.Console("grab");
    DragRigidbody& hands = Hands(s);
    ASSERT_TRUE(hands.CheckHold());
    if (c.held > 0.0f) {
      EXPECT_FLOAT_EQ(hands.distance, c.held);
    } else {
      EXPECT_LT(hands.distance, 2.0f) << "a near object keeps its distance";
      EXPECT_GT(hands.distance, 1.2f);
    }
    // While carrying, Use offers nothing and the crosshair is hidden.
    s.Step(0.3f);
    EXPECT_EQ(s.interact->promptRow(1), nullptr);
    EXPECT_EQ(s.interact->promptRow(2), nullptr);
    EXPECT_TRUE(s.interact->isHeld);
    hands.DropObject();
    s.Step(1.0f);
  }

  // A chair that cannot follow (snagged: held fast as by a door frame) is let go once it is more
  // than 4 m from the camera, after the watch's first second.
  s.StandAndLook(kChair + lb::Vector3(0.0f, 0.0f, 1.6f), chair->transform().position() + lb::Vector3(0, 0.4f, 0));
  s.Console("grab");
  ASSERT_TRUE(Hands(s).CheckHold());
  chair->GetComponent<lb::Rigidbody>()->isKinematic = true;
  s.Console("setpos 16 1.005 23");  // 5.8 m away, inside A2
  s.Step(0.5f);
  EXPECT_TRUE(Hands(s).CheckHold()) << "the watch waits a second";
  s.Step(1.0f);
  EXPECT_FALSE(Hands(s).CheckHold());
  EXPECT_TRUE(chair->GetComponent<lb::Rigidbody>()->useGravity);
}

TEST(DragAndThrow, AThrownChairLandsAwayAndDrawsHerToTheImpactNotThePlayer) {
  School s;
  lb::GameObject* chair = ChairOfA2(s);
  ASSERT_NE(chair, nullptr);
  auto* her = s.engine->FindObjectOfType<VelmoraController>();
  ASSERT_NE(her, nullptr);
  s.Console("door \"A2 door\" open");
  s.Step(1.5f);  // the door's swing
  s.Console("stalker on");
  s.Step(0.1f);
  s.Console("stalker setpos 33 0 2");  // hall D, behind the A3 and D rooms: out of sight
  s.Console("stalker state Searching");

  // Take the chair from the hall through the open door, back off 3 m and throw it down the hall.
  s.StandAndLook({16.0f, 0.0f, 15.2f}, chair->transform().position() + lb::Vector3(0, 0.4f, 0));
  s.Console("grab");
  ASSERT_TRUE(Hands(s).CheckHold());
  const lb::Vector3 takenAt = chair->transform().position();
  for (int i = 1; i <= 6; ++i) {  // half a metre at a time, the chair following through the door
    s.Console("setpos 16 1.005 " + std::to_string(15.2f - 0.5f * static_cast<float>(i)));
    s.Step(0.15f);
  }
  s.Console("lookat 26 1.2 14");
  s.Step(0.3f);
  ASSERT_TRUE(Hands(s).CheckHold());
  const int knocksBefore = chair->GetComponent<ImpactEffect>()->hits;
  s.Step(0.1f);
  testing_support::AllocationCounter::Start();
  testing_support::StepFrames(*s.engine, 10);
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0) << "carrying allocates nothing per frame";
  s.Console("throw");
  s.Step(3.0f);

  const lb::Vector3 landed = chair->transform().position();
  EXPECT_GE(lb::Vector3::Distance(landed, takenAt), 3.0f);
  EXPECT_GT(chair->GetComponent<ImpactEffect>()->hits, knocksBefore) << "its knock played";
  const DragSound* sound = chair->GetComponent<DragSound>();
  ASSERT_GE(sound->noises, 1);
  ASSERT_TRUE(her->playerAgent);
  const lb::Vector3 goal = her->playerAgent->destination();
  EXPECT_LT(lb::Vector3::Distance({goal.x, 0, goal.z}, {sound->lastNoiseAt.x, 0, sound->lastNoiseAt.z}), 2.0f);
  const lb::Vector3 player = s.player->transform().position();
  EXPECT_GT(lb::Vector3::Distance({goal.x, 0, goal.z}, {player.x, 0, player.z}), 3.0f) << "not where he stands";
}

}  // namespace
