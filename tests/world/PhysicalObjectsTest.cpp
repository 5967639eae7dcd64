// The doors, drawers and valves worked by the look in the real school: a drawer pulled open with
// Use held and the thing inside taken, a valve turned to its end firing its event (and a turn
// let go of early keeping its progress), the cupboard door swung open by the look and let go when
// the player walks off, a Mouse door without its hinge named in the log, and a valve's turn saved.
#include <gtest/gtest.h>

#include "bindings/BindingNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "saves/SaveObject.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"
#include "world/DynamicObject.h"
#include "world/DynamicObjectController.h"
#include "world/InteractManager.h"
#include "world/WorldFixture.h"

namespace {

using world_fixture::School;

DynamicObject* Physical(School& s, Type_Dynamic type, const lb::Vector3& near) {
  DynamicObject* best = nullptr;
  for (DynamicObject* d : s.engine->FindObjectsOfType<DynamicObject>()) {
    if (d->interactType != Type_Interact::Mouse || d->dynamicType != type) continue;
    if (!best || lb::Vector3::Distance(d->transform().position(), near) <
                     lb::Vector3::Distance(best->transform().position(), near))
      best = d;
  }
  return best;
}

void HoldUse(School& s, bool held) { s.engine->Get<lb::Input>().SetButtonState(input_button::Use, held); }
void Look(School& s, float x, float y) {
  s.engine->Get<lb::Input>().SetAxis(lb::Input::MouseX, x);
  s.engine->Get<lb::Input>().SetAxis(lb::Input::MouseY, y);
}

TEST(PhysicalObjects, ADrawerPulledOpenByTheLookGivesUpWhatLiesInIt) {
  School s;
  DynamicObject* drawer = Physical(s, Type_Dynamic::Drawer, {14.8f, 0.5f, 22.2f});  // A2's, by the board
  ASSERT_NE(drawer, nullptr);
  s.StandAndLook({16.4f, 0.0f, 22.2f}, drawer->transform().position() + lb::Vector3(0.25f, 0.05f, 0.0f));
  HoldUse(s, true);
  s.Step(0.1f);
  Look(s, 0.0f, -0.3f);  // the view drawn down, towards the player: the drawer comes out
  s.Step(0.8f);
  Look(s, 0.0f, 0.0f);
  HoldUse(s, false);
  s.Step(0.2f);
  EXPECT_GT(drawer->slide, 0.2f);
  EXPECT_LE(drawer->slide, drawer->minMaxMove.y + 0.01f) << "stops at its limit";
  EXPECT_TRUE(drawer->isOpened);
  const float open = drawer->slide;
  s.Step(1.0f);
  EXPECT_NEAR(drawer->slide, open, 0.01f) << "let go, it stays where it was pulled";

  // What lies inside is taken by the interaction like any pickup.
  lb::GameObject* bandage = nullptr;
  for (lb::Transform* t : drawer->transform().children())
    if (t->gameObject().name() == "Bandage") bandage = &t->gameObject();
  ASSERT_NE(bandage, nullptr);
  s.interact->Interact(bandage);
  s.Step(0.2f);
  int carried = 0;
  for (const auto& [id, units] : s.inventory->items) carried += units;
  EXPECT_EQ(carried, 1);
}

TEST(PhysicalObjects, AValveTurnedToItsEndShutsTheWaterAndAnEarlyLetGoKeepsItsProgress) {
  School s;
  DynamicObject* valve = Physical(s, Type_Dynamic::Valve, {59.75f, -7.8f, 5.0f});
  ASSERT_NE(valve, nullptr);
  lb::GameObject* flow = s.engine->Find("WaterFlow");
  ASSERT_NE(flow, nullptr);
  s.Step(0.2f);
  EXPECT_TRUE(flow->GetComponent<lb::AudioSource>()->isPlaying());
  s.StandAndLook({58.7f, -9.0f, 5.0f}, valve->transform().position());
  HoldUse(s, true);
  s.Step(1.0f);
  HoldUse(s, false);
  s.Step(0.2f);
  const float early = valve->rotateValue;
  EXPECT_GT(early, 0.2f);
  EXPECT_LT(early, 0.5f);
  EXPECT_FALSE(valve->valveInvoked);
  s.Step(1.0f);
  EXPECT_FLOAT_EQ(valve->rotateValue, early) << "let go, it keeps its turn";
  HoldUse(s, true);
  s.Step(2.6f);
  HoldUse(s, false);
  s.Step(0.2f);
  EXPECT_GE(valve->rotateValue, 1.0f);
  EXPECT_TRUE(valve->valveInvoked);
  EXPECT_FALSE(flow->GetComponent<lb::AudioSource>()->isPlaying()) << "the running water stopped";
}

TEST(PhysicalObjects, TheCupboardDoorSwingsByTheLookAndIsLetGoWhenThePlayerWalksOff) {
  School s;
  DynamicObject* door = Physical(s, Type_Dynamic::Door, {34.7f, 1.0f, 33.0f});  // the staff room's cupboard
  ASSERT_NE(door, nullptr);
  s.Step(0.5f);
  EXPECT_FALSE(door->isOpened) << "at rest it stays shut";
  s.StandAndLook({36.0f, 0.0f, 32.7f}, door->transform().position() + lb::Vector3(0.0f, 0.2f, 0.2f));
  HoldUse(s, true);
  s.Step(0.1f);
  Look(s, -1.0f, 0.0f);  // the view drawn left: the door, hinged on the left, comes open
  s.Step(1.0f);
  EXPECT_TRUE(door->isOpened);
  EXPECT_TRUE(door->isHolding);
  // Walking off with Use still held: beyond MaxHoldDistance the door is let go.
  s.Console("setpos 39 1.005 32.7");
  s.Step(0.3f);
  auto* controller = s.engine->FindObjectOfType<DynamicObjectController>();
  EXPECT_FALSE(controller->isHolding);
  EXPECT_FALSE(door->isHolding);
  Look(s, 0.0f, 0.0f);
  HoldUse(s, false);
}

TEST(PhysicalObjects, AMouseDoorWithoutItsHingeIsNamedByItsParent) {
  auto engine = testing_support::MakeGameEngine();
  lb::GameObject* wardrobe = engine->CreateGameObject("Wardrobe");
  lb::GameObject* leaf = engine->CreateGameObject("leaf", &wardrobe->transform());
  lb::LogCapture log;
  auto* d = leaf->AddComponent<DynamicObject>();
  d->interactType = Type_Interact::Mouse;
  d->dynamicType = Type_Dynamic::Door;
  testing_support::StepFrames(*engine, 2);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Wardrobe requires Hinge Joint Component!"));
  EXPECT_FALSE(d->isOpened);
}

// A saved valve turn comes back without its event: the water stays as the save had it.
TEST(PhysicalObjects, AValveTurnIsSavedAndRestoredWithoutItsEvent) {
  School s;
  DynamicObject* valve = Physical(s, Type_Dynamic::Valve, {59.75f, -7.8f, 5.0f});
  ASSERT_NE(valve, nullptr);
  auto* save = valve->gameObject().GetComponent<SaveObject>();
  ASSERT_NE(save, nullptr);
  valve->rotateValue = 0.4f;
  lb::Json out = lb::Json::object();
  ASSERT_TRUE(save->GetObjectData(out));
  const lb::Json token = out.begin().value();
  EXPECT_FLOAT_EQ(token.at("rotateValue").get<float>(), 0.4f);
  valve->rotateValue = 0.0f;
  save->SetObjectData(token);
  EXPECT_FLOAT_EQ(valve->rotateValue, 0.4f);
  EXPECT_TRUE(valve->loadDisabled);
}

}  // namespace
