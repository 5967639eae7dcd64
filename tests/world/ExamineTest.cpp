// The close look in the real school: a paper held up, read and put back exactly; the reading
// panel stops the turning; a thing's name shows after a second the first time it is looked at.
#include <gtest/gtest.h>

#include "interfaces/GameManagerInterface.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/widgets/Text.h"
#include "player/DragRigidbody.h"
#include "player/ExamineManager.h"
#include "support/TestEngine.h"
#include "world/ExamineItem.h"
#include "world/InteractManager.h"
#include "world/WorldFixture.h"

namespace {

using world_fixture::School;

// The school's rules lie on A1's teacher's desk (school-props.json).
const lb::Vector3 kRules{6.6f, 0.76f, 20.8f};
const lb::Vector3 kStand{6.6f, 0.0f, 19.4f};

ExamineManager& Look(School& s) { return *s.engine->FindObjectOfType<ExamineManager>(); }

lb::GameObject* NearestExaminable(School& s, const lb::Vector3& at) {
  lb::GameObject* best = nullptr;
  for (ExamineItem* item : s.engine->FindObjectsOfType<ExamineItem>())
    if (!best || lb::Vector3::Distance(item->transform().position(), at) <
                     lb::Vector3::Distance(best->transform().position(), at))
      best = &item->gameObject();
  return best;
}

TEST(Examine, APaperIsReadAndPutBackExactlyAndReadingStopsTheTurning) {
  School s;
  lb::GameObject* paper = NearestExaminable(s, kRules);
  ASSERT_NE(paper, nullptr);
  const lb::Vector3 lay = paper->transform().position();
  const lb::Quaternion turn = paper->transform().rotation();
  s.StandAndLook(kStand, lay);
  s.Console("examine");
  ExamineManager& look = Look(s);
  ASSERT_TRUE(look.isObjectHeld);
  EXPECT_TRUE(look.isPaper);
  s.Step(0.5f);
  EXPECT_LT(
      lb::Vector3::Distance(paper->transform().position(), s.engine->FindWithTag("MainCamera")->transform().position()),
      0.6f)
      << "held up before the eye";
  EXPECT_TRUE(s.interact->inUse) << "the player's hands are taken";

  s.Console("examine read");
  s.Step(0.1f);
  GameManagerInterface* gm = GameManagerInterface::instance;
  ASSERT_TRUE(gm && gm->PaperTextUI && gm->PaperReadText);
  EXPECT_TRUE(gm->PaperTextUI->activeSelf());
  EXPECT_EQ(gm->PaperReadText->text, paper->GetComponent<ExamineItem>()->ShownText());
  EXPECT_FALSE(gm->PaperReadText->text.empty());
  // Fire held with the look moving: the paper does not turn while it is read.
  const lb::Quaternion reading = paper->transform().rotation();
  lb::Input& input = s.engine->Get<lb::Input>();
  input.SetKeyState(look.rotateKey, true);
  input.SetAxis(lb::Input::MouseX, 1.0f);  // 10 degrees a frame
  s.Step(0.2f);
  EXPECT_FLOAT_EQ(lb::Quaternion::Angle(reading, paper->transform().rotation()), 0.0f);
  s.Console("examine read");
  testing_support::StepFrames(*s.engine, 4);
  EXPECT_FALSE(gm->PaperTextUI->activeSelf());
  EXPECT_GT(lb::Quaternion::Angle(reading, paper->transform().rotation()), 5.0f) << "closed, it turns again";
  input.SetKeyState(look.rotateKey, false);
  input.SetAxis(lb::Input::MouseX, 0.0f);

  s.Console("examine");
  s.Step(0.5f);
  EXPECT_FALSE(look.isObjectHeld);
  EXPECT_FALSE(s.interact->inUse);
  EXPECT_LT(lb::Vector3::Distance(paper->transform().position(), lay), 1e-4f);
  EXPECT_LT(lb::Quaternion::Angle(paper->transform().rotation(), turn), 0.01f);
  EXPECT_TRUE(paper->CompareTag("Paper"));
}

TEST(Examine, AThingIsNamedAfterASecondTheFirstTime) {
  School s;
  // The C2 photo, and a copy of it laid beside it.
  lb::GameObject* photo = NearestExaminable(s, {15.6f, 0.76f, 33.0f});
  ASSERT_NE(photo, nullptr);
  ASSERT_EQ(photo->name(), "SchoolPhoto");
  ExamineItem* first = photo->GetComponent<ExamineItem>();
  EXPECT_FALSE(first->isExamined);
  s.StandAndLook({15.6f, 0.0f, 31.6f}, photo->transform().position());
  s.Console("examine");
  ASSERT_TRUE(Look(s).isObjectHeld);
  s.Step(0.5f);
  EXPECT_FALSE(first->isExamined) << "named after a second";
  s.Step(0.7f);
  EXPECT_TRUE(first->isExamined);
  s.Console("examine");
  s.Step(0.6f);
}

}  // namespace
