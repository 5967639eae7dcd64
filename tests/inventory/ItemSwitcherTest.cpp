/*
 * Drives the held-item switcher through a built level and checks which item is out, which is
 * current and whether a swap is pending. Tests make a fresh level with MakeLevel, ask for a change
 * by a direct call, a message, scroll input or the console, and use Step to let time pass before
 * reading the state. A request made while an item is out completes only after the hide motion, so
 * step lengths are chosen to land before or after that point. The last two tests read the state
 * dump and count allocations over warm frames.
 */
#include <gtest/gtest.h>

#include "HeldItemsFixture.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryMessages.h"
#include "inventory/CandleItem.h"
#include "inventory/FlashlightScript.h"
#include "inventory/HeldItemsConsole.h"
#include "inventory/ItemSwitcher.h"
#include "inventory/LanternItem.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "support/AllocationCounter.h"

using held_fixture::MakeLevel;
using held_fixture::Step;

namespace {

TEST(ItemSwitcher, ListFollowsTheHeldItemIds) {
  auto level = MakeLevel();
  const ItemSwitcher& s = *level.switcher;
  ASSERT_EQ(s.ItemCount(), 4);
  EXPECT_EQ(s.ItemAt(kHeldFlashlight), &level.flashlight->gameObject());
  EXPECT_EQ(s.ItemAt(kHeldLantern), &level.lantern->gameObject());
  EXPECT_EQ(s.ItemAt(kHeldCandle), &level.candle->gameObject());
  EXPECT_EQ(s.GetIDByObject(&level.candle->gameObject()), kHeldCandle);
  // An object outside the list maps to -1, the same value currentItem holds when nothing is
  // selected.
  EXPECT_EQ(s.GetIDByObject(nullptr), -1);
  // With four entries, 4 is the first index past the end, so it has to give null.
  EXPECT_EQ(s.ItemAt(4), nullptr);
  EXPECT_FALSE(s.CheckActiveItem());
}

TEST(ItemSwitcher, SelectingWhileNoneIsOutIsImmediate) {
  auto level = MakeLevel();
  level.switcher->selectItem(kHeldLantern);
  // No Step comes before these checks: with no item to hide first, the selection must be complete
  // when selectItem returns.
  EXPECT_EQ(level.switcher->currentItem, kHeldLantern);
  EXPECT_TRUE(level.switcher->IsOut(kHeldLantern));
  EXPECT_FALSE(level.switcher->switchItem);
}

TEST(ItemSwitcher, SwapWaitsForTheHideMotion) {
  auto level = MakeLevel();
  ItemSwitcher& s = *level.switcher;
  s.selectItem(kHeldFlashlight);
  Step(level, 1.0f);
  s.selectItem(kHeldLantern);
  Step(level, 0.2f);  // the flashlight's hide clip is 0.45 s
  EXPECT_TRUE(s.IsOut(kHeldFlashlight));
  EXPECT_FALSE(s.IsOut(kHeldLantern));
  EXPECT_EQ(s.currentItem, kHeldFlashlight);
  EXPECT_TRUE(s.switchItem);
  // That makes 0.7 s since the request, past the 0.45 s hide clip, so the pending swap must have
  // finished and cleared switchItem.
  Step(level, 0.5f);
  EXPECT_FALSE(s.IsOut(kHeldFlashlight));
  EXPECT_TRUE(s.IsOut(kHeldLantern));
  EXPECT_EQ(s.currentItem, kHeldLantern);
  EXPECT_FALSE(s.switchItem);
}

TEST(ItemSwitcher, ReselectingTheItemOutHidesAndDrawsItAgain) {
  auto level = MakeLevel();
  ItemSwitcher& s = *level.switcher;
  s.selectItem(kHeldFlashlight);
  // One second lets the draw motion reach the event that lights the flashlight; the steps after
  // the second selection only mean something if it was lit.
  Step(level, 1.0f);
  ASSERT_TRUE(level.flashlight->isOn);
  s.selectItem(kHeldFlashlight);
  Step(level, 0.1f);
  EXPECT_FALSE(level.flashlight->isOn);  // going down
  Step(level, 1.5f);
  EXPECT_TRUE(level.flashlight->isOn);  // drawn again, its event lit it
  EXPECT_EQ(s.currentItem, kHeldFlashlight);
}

TEST(ItemSwitcher, PuttingAwayKeepsTheCurrentItemUntilTheModelIsHidden) {
  auto level = MakeLevel();
  ItemSwitcher& s = *level.switcher;
  s.selectItem(kHeldFlashlight);
  Step(level, 1.0f);
  s.DeselectItems();
  Step(level, 0.2f);
  EXPECT_TRUE(s.IsOut(kHeldFlashlight));
  EXPECT_EQ(s.currentItem, kHeldFlashlight);
  // Again 0.2 s falls inside the 0.45 s clip and 0.7 s falls past it, so currentItem must drop to
  // -1 together with the model.
  Step(level, 0.5f);
  EXPECT_FALSE(s.IsOut(kHeldFlashlight));
  EXPECT_EQ(s.currentItem, -1);
}

TEST(ItemSwitcher, DisableAndRestoreAreAtOnce) {
  auto level = MakeLevel();
  ItemSwitcher& s = *level.switcher;
  s.SetActiveItem(kHeldFlashlight);
  EXPECT_EQ(s.currentItem, kHeldFlashlight);
  EXPECT_TRUE(s.IsOut(kHeldFlashlight));
  EXPECT_TRUE(level.flashlight->isOn);
  s.gameObject().SendMessage(inventory_msg::DisableItems);
  // Checked before any Step, so the message has to hide the item and put out its light during the
  // call, without playing the hide clip.
  EXPECT_FALSE(s.IsOut(kHeldFlashlight));
  EXPECT_FALSE(level.flashlight->isOn);
  // 0.05 s is far shorter than the hide clip, so reaching -1 here cannot come from the ordinary
  // put-away path.
  Step(level, 0.05f);
  EXPECT_EQ(s.currentItem, -1);
}

TEST(ItemSwitcher, ScrollIsIgnoredUntilOneSecondAfterAGrabEnds) {
  auto level = MakeLevel();
  ItemSwitcher& s = *level.switcher;
  lb::Input& input = level.engine->Get<lb::Input>();
  s.selectItem(kHeldFlashlight);
  Step(level, 1.0f);
  GameManagerInterface::instance->isGrabbed = true;
  Step(level, 0.5f);
  GameManagerInterface::instance->isGrabbed = false;
  Step(level, 0.6f);
  input.AddScroll(-1.0f);
  // A full second leaves time for a wrongly accepted scroll to finish the 0.45 s hide, so the
  // check below would catch it.
  Step(level, 1.0f);
  EXPECT_TRUE(s.IsOut(kHeldFlashlight));  // the scroll came 0.6 s after the release
  // The next scroll comes 0.6 + 1.0 + 0.5 = 2.1 s after the release, well past the one-second
  // block.
  Step(level, 0.5f);
  input.AddScroll(-1.0f);
  Step(level, 1.0f);
  EXPECT_FALSE(s.IsOut(kHeldFlashlight));
}

TEST(ItemSwitcher, ScrollUpWithoutACarriedWeaponDoesNothing) {
  auto level = MakeLevel();
  ItemSwitcher& s = *level.switcher;
  // Set by hand with no weapon in the inventory, so the switcher has to notice the stale id and
  // reset it to -1.
  s.weaponItem = kHeldWeapon;
  level.engine->Get<lb::Input>().AddScroll(1.0f);
  Step(level, 0.1f);
  EXPECT_EQ(s.currentItem, -1);
  EXPECT_EQ(s.weaponItem, -1);  // nothing carried stands for it
}

TEST(ItemSwitcher, WallLowersTheItemAndALadderSuspendsTheTest) {
  auto level = MakeLevel();
  lb::Engine& engine = *level.engine;
  ItemSwitcher& s = *level.switcher;
  s.selectItem(kHeldFlashlight);
  Step(level, 1.0f);
  EXPECT_FALSE(s.hit);

  s.gameObject().SendMessage(inventory_msg::Ladder, true);
  EXPECT_TRUE(s.ladder);
  EXPECT_TRUE(s.lowered());
  // A wall right in front of the camera while on the ladder: no wall lowering on top.
  const lb::Transform& view = lb::Camera::main(engine)->transform();
  lb::GameObject* wall = engine.CreateGameObject("Wall");
  // The box is centred 0.4 m along the view and is 0.05 m thick, so its near face is about 0.375 m
  // from the camera and square to it.
  wall->transform().SetPosition(view.position() + view.forward() * 0.4f);
  wall->transform().SetRotation(view.rotation());
  wall->AddComponent<lb::BoxCollider>()->SetSize({3.0f, 3.0f, 0.05f});
  Step(level, 0.5f);
  // WallHit reports the wall itself, while hit records whether the item reacts to it; the ladder
  // blocks only the second.
  EXPECT_TRUE(s.WallHit());
  EXPECT_FALSE(s.hit);

  s.Ladder(false);
  EXPECT_FALSE(s.ladder);
  Step(level, 0.1f);
  EXPECT_TRUE(s.hit);  // the wall test is back
  engine.Destroy(wall);
  Step(level, 0.1f);
  EXPECT_FALSE(s.hit);
}

TEST(HeldItemsAutomation, SelectCommandAndDump) {
  auto level = MakeLevel();
  lb::Console& console = level.engine->Get<lb::Console>();
  for (const char* bad : {"select Torch", "select", "select Lantern" /* not carried */}) {
    // Made anew on each pass, so the count of 1 below belongs to one command alone.
    lb::LogCapture log;  // each refusal is one error line
    EXPECT_FALSE(console.Execute(bad)) << bad;
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << bad;
  }
  EXPECT_EQ(level.switcher->currentItem, -1);

  level.inventory->Give("Lantern");
  // The name is accepted in lower case although the item was given as "Lantern".
  EXPECT_TRUE(console.Execute("select lantern"));
  Step(level, 1.5f);
  lb::Json held = level.engine->DumpState()["held"];
  EXPECT_EQ(held["current"], "Lantern");
  EXPECT_EQ(held["lightSource"], "Lantern");
  EXPECT_EQ(held["on"], true);
  EXPECT_EQ(held["lowered"], false);
  EXPECT_FLOAT_EQ(held["battery"].get<float>(), 100.0f);
  // Only the lantern has burned so far, so oil is below 100 while battery and wax are still full.
  EXPECT_LT(held["oil"].get<float>(), 100.0f);
  EXPECT_FLOAT_EQ(held["wax"].get<float>(), 100.0f);

  // The test never gives a candle, so this command must bring out an item that plain select would
  // refuse as not carried.
  EXPECT_TRUE(console.Execute("debug_select Candle"));
  Step(level, 2.0f);
  held = level.engine->DumpState()["held"];
  EXPECT_EQ(held["current"], "Candle");
  EXPECT_EQ(held["on"], true);
  EXPECT_LT(held["wax"].get<float>(), 100.0f);
}

}  // namespace

namespace {

// Held lights step every frame: once warm, burning, draining and the wall test make no garbage.
TEST(HeldItemsFrames, WarmFramesWithALightOutDoNotAllocate) {
  for (int id : {kHeldFlashlight, kHeldLantern, kHeldCandle}) {
    auto level = MakeLevel();
    level.switcher->selectItem(id);
    // Two seconds of warm-up keep the draw motion and any first-use allocations out of the counted
    // second.
    Step(level, 2.0f);
    testing_support::AllocationCounter::Start();
    Step(level, 1.0f);
    EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0) << "held item " << id;
  }
}

}  // namespace
