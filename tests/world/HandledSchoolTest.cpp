// What a player meets once in the real school: the scare volumes on his way (the closet that
// creaks open, the box that falls off the storage shelf, the whisper by the shaft), each firing
// once; the basement's fuse lever pushed up by the look and pulled down again, switching its lamp;
// a drawer in every class room; the first-aid kits; and the heart racing as she comes near.
#include <gtest/gtest.h>

#include "bindings/BindingNames.h"
#include "content/school/PropsBuilder.h"
#include "effects/TriggerAnimSound.h"
#include "effects/TriggerEvent.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "player/Heal.h"
#include "player/HeartBeat.h"
#include "world/DynamicObject.h"
#include "world/EventLight.h"
#include "world/ScareProp.h"
#include "world/WorldFixture.h"

namespace {

using world_fixture::School;

// The state set here lasts through every later Step, so a hold is HoldUse true, some steps, then
// HoldUse false.
void HoldUse(School& s, bool held) { s.engine->Get<lb::Input>().SetButtonState(input_button::Use, held); }
void LookY(School& s, float y) { s.engine->Get<lb::Input>().SetAxis(lb::Input::MouseY, y); }

// The path is taken from the School root, for example "Props/Scare_creak/Hinge". A null result
// means the root or the path was not found, so callers assert on it before use.
lb::Transform* Find(School& s, const std::string& path) {
  lb::GameObject* root = s.engine->Find("School");
  return root ? root->transform().Find(path) : nullptr;
}

TEST(HandledSchool, EachScareFiresOnceWhenThePlayerWalksIntoItsVolume) {
  School s;
  lb::Transform* creak = Find(s, "Props/Scare_creak");
  lb::Transform* hinge = Find(s, "Props/Scare_creak/Hinge");
  lb::Transform* fall = Find(s, "Props/Scare_fall_Storage");
  lb::Transform* whisper = Find(s, "Props/Scare_whisper");
  ASSERT_TRUE(creak && hinge && fall && whisper);
  ScareProp* box = nullptr;
  ScareProp* voice = nullptr;
  // Only the falling box carries a Rigidbody, which tells the two scare props apart. A third prop
  // would silently replace one of them here.
  for (ScareProp* p : s.engine->FindObjectsOfType<ScareProp>())
    (p->gameObject().GetComponent<lb::Rigidbody>() ? box : voice) = p;
  ASSERT_TRUE(box && voice);
  // The shelf height and the shut door's yaw are read before any time passes, as the later checks
  // measure the drop and the swing against them.
  const float shelf = box->transform().position().y;
  const float closedYaw = hinge->localEulerAngles().y;
  s.Step(1.5f);
  EXPECT_FALSE(box->fired || voice->fired || creak->gameObject().GetComponent<TriggerAnimSound>()->fired)
      << "nothing fires before the player comes";
  EXPECT_NEAR(box->transform().position().y, shelf, 0.01f) << "the box rests on the shelf until then";

  // Goes in, 3.5 m out along x, and in again. The second entry is what tests that a scare fires
  // once; a single visit would pass even if it fired each time. The feet go 1.2 m below the
  // volume's position so that the body stands inside it.
  auto walkThrough = [&](lb::Transform* volume) {
    const lb::Vector3 at = volume->position();
    s.StandAndLook({at.x, at.y - 1.2f, at.z}, at + lb::Vector3(1.0f, 0.0f, 0.0f));
    s.Step(0.3f);
    s.StandAndLook({at.x - 3.5f, at.y - 1.2f, at.z}, at);  // out again
    s.Step(0.3f);
    s.StandAndLook({at.x, at.y - 1.2f, at.z}, at + lb::Vector3(1.0f, 0.0f, 0.0f));  // and back in
    s.Step(0.3f);
  };
  walkThrough(creak);
  s.Step(2.5f);
  EXPECT_TRUE(creak->gameObject().GetComponent<TriggerAnimSound>()->fired);
  // The remainder folds the difference into -180 to 180, so crossing zero does no harm: from 10 to
  // 290 degrees is 280, which folds to -80 and counts as a swing of 80.
  const float swung = std::abs(std::remainder(hinge->localEulerAngles().y - closedYaw, 360.0f));
  EXPECT_NEAR(swung, 80.0f, 3.0f) << "the closet door stands open by itself";

  walkThrough(fall);
  s.Step(2.0f);
  EXPECT_TRUE(box->fired);
  EXPECT_LT(box->transform().position().y, shelf - 1.5f) << "the box has dropped to the floor";
  EXPECT_EQ(fall->gameObject().GetComponent<TriggerEvent>()->timesRaised, 1) << "walking in again sets off nothing";

  walkThrough(whisper);
  EXPECT_TRUE(voice->fired);
  EXPECT_EQ(whisper->gameObject().GetComponent<TriggerEvent>()->timesRaised, 1);
}

TEST(HandledSchool, TheFuseLeverPushedUpByTheLookStaysUpAndLightsItsLampAndPulledDownPutsItOut) {
  School s;
  DynamicObject* lever = s.Dynamic("lever");
  ASSERT_NE(lever, nullptr);
  auto* lamp = s.engine->FindObjectOfType<EventLight>();
  ASSERT_NE(lamp, nullptr);
  lb::Transform* handle = &lever->transform();
  // The lever gets a second to come to rest, so that down and dark is shown to be its resting
  // state.
  s.Step(1.0f);
  EXPECT_FALSE(lever->isUp);
  EXPECT_FALSE(lamp->IsOn());
  s.StandAndLook({49.3f, -9.0f, 5.0f}, handle->position());
  HoldUse(s, true);
  // Use is held for a moment before the view moves, so the lever is already gripped when the axis
  // starts to push it.
  s.Step(0.1f);
  LookY(s, 1.0f);  // the view pushed up: the lever swings out and up
  s.Step(4.0f);
  LookY(s, 0.0f);
  HoldUse(s, false);
  s.Step(0.5f);
  EXPECT_GE(lever->Angle, lever->stopAngle);
  EXPECT_TRUE(lever->isUp);
  EXPECT_TRUE(lamp->IsOn());
  // These two seconds pass with Use released, so only the lever itself can be keeping the handle
  // up.
  s.Step(2.0f);
  EXPECT_TRUE(lever->isUp) << "let go up, it stays up";
  EXPECT_TRUE(lever->gameObject().GetComponent<lb::Rigidbody>()->isKinematic);
  EXPECT_EQ(lamp->switches, 1) << "raised every frame, the lamp changed once";

  // The handle has moved with the lever, so the player must aim afresh at its new position.
  s.StandAndLook({49.3f, -9.0f, 5.0f}, handle->position());
  HoldUse(s, true);
  s.Step(0.1f);
  LookY(s, -1.0f);  // just below its stop: from there gravity takes it
  s.Step(1.2f);
  LookY(s, 0.0f);
  HoldUse(s, false);
  s.Step(0.1f);
  const float released = lever->Angle;
  EXPECT_LT(released, lever->stopAngle);
  // Together with the check above, this shows the lever was let go part way. Had the pull alone
  // brought it down, the later angle below 15 would say nothing about gravity.
  EXPECT_GT(released, 30.0f);
  s.Step(3.0f);
  EXPECT_FALSE(lever->isUp);
  EXPECT_LT(lever->Angle, 15.0f) << "let go below its stop, it falls back down";
  EXPECT_FALSE(lamp->IsOn());
}

TEST(HandledSchool, EveryClassRoomHasADrawerAndFirstAidKitsLieWhereAPlayerLooks) {
  School s;
  for (const content::LayoutRoom& room : s.layout->rooms) {
    if (room.type != RoomType::ClassRoom) continue;
    int drawers = 0;
    for (DynamicObject* d : s.engine->FindObjectsOfType<DynamicObject>()) {
      // Only x and z are compared with the room's rectangle; height plays no part. The bounds are
      // strict, so a drawer exactly on a shared wall line counts for neither room.
      const lb::Vector3 p = d->transform().position();
      if (d->interactType == Type_Interact::Mouse && d->dynamicType == Type_Dynamic::Drawer && p.x > room.rect.xMin &&
          p.x < room.rect.xMax && p.z > room.rect.zMin && p.z < room.rect.zMax)
        ++drawers;
    }
    EXPECT_EQ(drawers, 1) << room.name;
  }
  const auto kits = s.engine->FindObjectsOfType<Heal>();
  ASSERT_EQ(kits.size(), 2u);
  for (const Heal* kit : kits) EXPECT_TRUE(kit->hm) << "each kit found the player's health";
}

TEST(HandledSchool, TheHeartRacesAndIsHeardOnlyWhileSheHuntsNearby) {
  School s;
  auto* heart = s.engine->FindObjectOfType<HeartBeat>();
  ASSERT_NE(heart, nullptr);
  EXPECT_TRUE(heart->m_animation) << "the HUD's heart beats with it";
  // She stands 2 m away but starts inactive, so the first second shows that distance alone does
  // not quicken the heart.
  world_fixture::StandInStalker* her = s.AddStalker({2.0f, 0.0f, 0.0f});
  s.Step(1.0f);
  EXPECT_FLOAT_EQ(heart->speed, heart->beatSpeed) << "switched off, she does not count";
  EXPECT_EQ(heart->beatsHeard, 0);
  her->isActive = true;
  s.Step(2.0f);
  EXPECT_FLOAT_EQ(heart->speed, heart->nearSpeed);
  // At 2.5 times the speed a 0.8 s beat comes every 0.32 s: six in two seconds.
  EXPECT_GE(heart->beatsHeard, 5);
  // Two seconds hold 2 / 0.32 = 6.25 beats; the range of 5 to 7 leaves room for where the first
  // one falls.
  EXPECT_LE(heart->beatsHeard, 7);
  her->transform().Translate({5.5f, 0.0f, 0.0f}, lb::Space::World);  // 7.5 m off, half way out
  s.Step(0.5f);
  EXPECT_GT(heart->speed, heart->beatSpeed);
  EXPECT_LT(heart->speed, heart->nearSpeed);
  // Moves add up along x: 2 + 5.5 + 20 puts her at 27.5 m, well out of range.
  her->transform().Translate({20.0f, 0.0f, 0.0f}, lb::Space::World);
  s.Step(0.5f);
  // Counted only after half a second of calm, so a beat heard while the speed was still dropping
  // is not held against the next second.
  const int heard = heart->beatsHeard;
  s.Step(1.0f);
  EXPECT_FLOAT_EQ(heart->speed, heart->beatSpeed);
  EXPECT_EQ(heart->beatsHeard, heard) << "calm again, it is not heard";
}

TEST(HandledSchool, AScareOfNoKnownKindIsAnErrorNamingIt) {
  content::PropsLayout out;
  std::string error;
  const lb::Json json =
      lb::Json::parse(R"({"props": [{"kind": "scare", "scare": "boo", "at": {"x": 1, "y": 0, "z": 1}}]})");
  EXPECT_FALSE(content::ParsePropsLayout(json, out, error));
  // The text is checked as well as the refusal, since parsing could also fail for some other
  // reason.
  EXPECT_NE(error.find("\"boo\" is not a kind of scare"), std::string::npos) << error;
}

}  // namespace
