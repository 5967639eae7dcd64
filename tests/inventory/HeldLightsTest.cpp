/*
 * Drives the flashlight, candle, lantern and spare batteries through a running level and checks
 * how they drain, dim, reload, get put away and are saved. Most tests raise an item through the
 * switcher or directly, set its charge, wax or oil, step time and read the result from the item
 * and the inventory. Charge thresholds are tested on both sides, since an exact hit counts as not
 * below. Items raised through the switcher need time for their clips to play before they can be
 * checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HeldItemsFixture.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryMessages.h"
#include "inventory/BatterySpritesClass.h"
#include "inventory/BatteryUI.h"
#include "inventory/CandleItem.h"
#include "inventory/FlashlightScript.h"
#include "inventory/HeldItemMessages.h"
#include "inventory/ItemSwitcher.h"
#include "inventory/LanternItem.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/widgets/Image.h"

using held_fixture::MakeLevel;
using held_fixture::Step;

namespace {

// A charge is rounded up to the next multiple of five: 47 gives icon 50 and target 0.5. An exact
// multiple stays in its own band, so 95.0 is already "Battery_95" while 95.5 is still
// "Battery_100". The bottom differs: at 1.0 and below the battery counts as empty, and 1.01 still
// shows 5. Values outside 0 to 100 fall into the end bands.
TEST(BatteryBands, ChargeGivesIconAndTargetIntensity) {
  struct Case {
    float charge;
    const char* icon;
    float target;
  };
  const Case cases[] = {
      {100.0f, "Battery_100", 1.0f},  {95.5f, "Battery_100", 1.0f},  {95.0f, "Battery_95", 0.95f},
      {90.01f, "Battery_95", 0.95f},  {90.0f, "Battery_90", 0.9f},   {47.0f, "Battery_50", 0.5f},
      {10.0f, "Battery_10", 0.1f},    {5.5f, "Battery_10", 0.1f},    {5.0f, "Battery_5", 0.05f},
      {1.01f, "Battery_5", 0.05f},    {1.0f, "Battery_0_red", 0.0f}, {0.0f, "Battery_0_red", 0.0f},
      {-4.0f, "Battery_0_red", 0.0f}, {130.0f, "Battery_100", 1.0f},
  };
  BatterySpritesClass sprites;
  for (const Case& c : cases) {
    const BatteryBand band = FlashlightScript::BandOf(c.charge);
    EXPECT_EQ(BatterySpritesClass::NameOf(band.iconStep), c.icon) << c.charge;
    EXPECT_FLOAT_EQ(band.targetIntensity, c.target) << c.charge;
    EXPECT_EQ(band.approachRate, band.empty() ? 2.0f : 1.0f) << c.charge;
    ASSERT_NE(sprites.Get(band.iconStep), nullptr) << c.charge;
    // Four bytes for each pixel; a buffer of another size would not match the sprite's width and
    // height.
    EXPECT_EQ(sprites.Get(band.iconStep)->texture->pixels.size(),
              static_cast<size_t>(sprites.Get(band.iconStep)->width() * sprites.Get(band.iconStep)->height() * 4));
  }
  // Every one of the 21 steps has its own picture.
  for (int step = 5; step <= 100; step += 5)
    EXPECT_NE(sprites.Get(step)->texture->pixels, sprites.Get(step - 5)->texture->pixels) << step;
}

TEST(Flashlight, BindingLightsACarriedFlashlightAndItDrainsAtTheAuthoredRate) {
  auto level = MakeLevel();
  FlashlightScript& light = *level.flashlight;
  // Not carried: the binding does nothing.
  level.switcher->currentLightObject = kHeldFlashlight;
  // The light is chosen but not carried, so the key must leave the hand empty, which the switcher
  // reports as -1.
  held_fixture::TapLightKey(level);
  Step(level, 1.0f);
  EXPECT_FALSE(light.isSelected);
  EXPECT_EQ(level.switcher->currentItem, -1);

  level.inventory->Give("Flashlight");
  held_fixture::TapLightKey(level);
  EXPECT_EQ(level.switcher->currentItem, kHeldFlashlight);
  held_fixture::TapLightKey(level);  // while the draw clip plays: ignored
  EXPECT_TRUE(light.isSelected);
  EXPECT_FALSE(light.isOn);  // the draw clip's event switches it on
  Step(level, 1.0f);
  ASSERT_TRUE(light.isOn);
  ASSERT_TRUE(light.LightObject->enabled());
  EXPECT_EQ(light.LightObject->lightType, lb::LightType::Spot);

  const float before = light.batteryPercentage;
  Step(level, 60.0f);
  // The full charge of 100 points lasts batteryLifeInSec, so a minute costs 6000 divided by that
  // life; with a life of 600 s it would be 10 points.
  EXPECT_NEAR(before - light.batteryPercentage, 60.0f * 100.0f / light.batteryLifeInSec, 0.05f);
  // The gauge shows the band's icon.
  lb::Image* gauge = GameManagerInterface::instance->BatteryRemaining->GetComponent<lb::Image>();
  // The expected icon is worked out from the charge the light has now, so this holds whatever the
  // battery life is set to.
  EXPECT_EQ(gauge->sprite->name,
            "Icons/Battery/" + BatterySpritesClass::NameOf(FlashlightScript::BandOf(light.batteryPercentage).iconStep));

  // The binding again lowers it; the charge then holds.
  held_fixture::TapLightKey(level);
  Step(level, 1.0f);
  EXPECT_FALSE(light.isOn);
  EXPECT_FALSE(light.FlashlightGO->activeSelf());
  // Taken after the lowering has finished, so that the five seconds that follow measure only a
  // light that is put away.
  const float off = light.batteryPercentage;
  Step(level, 5.0f);
  EXPECT_FLOAT_EQ(light.batteryPercentage, off);
}

// Checks a single frame, in which the beam moves by a fraction of the distance to its target. At
// charge 50 it goes from 1 to 1 - 0.5/60, about 0.9917; at 0.5 the target is 0 and the rate 2,
// giving 1 - 2/60, about 0.9667.
TEST(Flashlight, BeamApproachesItsBandTwiceAsFastWhenEmpty) {
  auto level = MakeLevel();
  FlashlightScript& light = *level.flashlight;
  light.LoaderSetItemEnabled();
  const float dt = 1.0f / 60.0f;
  for (float charge : {50.0f, 0.5f}) {
    // Back to full brightness for each charge, because the second pass would otherwise start from
    // the first one's result.
    light.LightObject->intensity = 1.0f;
    light.batteryLifeInSec = 1e9f;  // hold the charge still
    light.batteryPercentage = charge;
    Step(level, dt);
    const BatteryBand band = FlashlightScript::BandOf(charge);
    EXPECT_NEAR(light.LightObject->intensity, 1.0f + (band.targetIntensity - 1.0f) * dt * band.approachRate, 1e-4f)
        << charge;
    EXPECT_TRUE(light.LightObject->enabled()) << charge;  // still on while empty
  }
}

TEST(Flashlight, ReloadNeedsAChargeStrictlyBelowTheThreshold) {
  auto level = MakeLevel();
  FlashlightScript& light = *level.flashlight;
  // With such a long life the loss per frame vanishes in float rounding, so a charge set exactly
  // on the threshold stays there while the frames run.
  light.batteryLifeInSec = 1e9f;
  light.Reload();  // hidden: nothing
  EXPECT_FALSE(light.isReloading);
  light.LoaderSetItemEnabled();
  light.batteryPercentage = light.canReloadPercent;
  Step(level, 0.1f);
  EXPECT_FALSE(light.CanReload());
  // Sent as a message, the way a reload is requested by name, and it must be refused here because
  // the charge equals the threshold.
  light.gameObject().SendMessage(held_msg::Reload);
  EXPECT_FALSE(light.isReloading);
  light.batteryPercentage = light.canReloadPercent - 0.5f;
  Step(level, 0.1f);
  EXPECT_TRUE(light.CanReload());
  light.gameObject().SendMessage(held_msg::Reload);
  EXPECT_TRUE(light.isReloading);
  light.Deselect();  // ignored while reloading
  Step(level, 2.0f);
  EXPECT_FALSE(light.isReloading);
  EXPECT_FLOAT_EQ(light.batteryPercentage, 100.0f);
  // The Deselect sent during the reload must not be carried out afterwards either: the flashlight
  // is still in the hand.
  EXPECT_TRUE(light.FlashlightGO->activeSelf());
  EXPECT_FALSE(light.isOn);  // the reload leaves the light off
}

// The burn compounds: each frame takes a sixtieth of one percent of the height left. Over 600
// frames that leaves about 0.905 of the start, not the 0.900 a steady loss would give, and the
// tighter tolerance of 0.002 tells the two apart.
TEST(Candle, BurnsAboutOnePercentOfItsHeightPerSecond) {
  auto level = MakeLevel();
  CandleItem& candle = *level.candle;
  // The expected ratio below has this rate written into it, so a changed rate should stop the test
  // here.
  ASSERT_FLOAT_EQ(candle.reductionRate, 0.01f);
  level.switcher->selectItem(kHeldCandle);
  EXPECT_EQ(level.switcher->currentLightObject, kHeldCandle);
  Step(level, 1.0f);
  ASSERT_TRUE(candle.burning());
  const float start = candle.scale();
  Step(level, 10.0f);
  EXPECT_NEAR(candle.scale() / start, std::pow(1.0f - 0.01f / 60.0f, 600.0f), 0.002f);
  EXPECT_NEAR(candle.scale() / start, 0.905f, 0.005f);
}

// The height must be strictly above the limit: exactly on it the candle is lost, 0.01 above it
// comes back. A full inventory loses even a tall candle.
TEST(Candle, BlowOutReturnsOnlyATallEnoughCandleWhenThereIsRoom) {
  struct Case {
    float aboveThreshold;
    bool fullInventory;
    bool returned;
  };
  const Case cases[] = {{0.0f, false, false}, {0.01f, false, true}, {0.01f, true, false}, {-0.1f, false, false}};
  for (const Case& c : cases) {
    auto level = MakeLevel();
    CandleItem& candle = *level.candle;
    // The battery takes one slot, so cutting the slots to one leaves no room for the candle. In
    // the other rows it takes one of eight and changes nothing.
    level.inventory->Give("Battery");
    if (c.fullInventory) level.inventory->slots = 1;
    candle.SetScale(candle.scaleKeepCandle + c.aboveThreshold);
    // Calls the clip's event directly, so the rule is checked without raising the candle or
    // waiting for the animation.
    candle.BlowOut_Event();
    EXPECT_EQ(level.inventory->Amount("Candle") == 1, c.returned) << c.aboveThreshold << " full " << c.fullInventory;
  }
}

TEST(Candle, TheBindingBlowsItOutThroughItsClipAndPutsItAway) {
  auto level = MakeLevel();
  CandleItem& candle = *level.candle;
  level.switcher->selectItem(kHeldCandle);
  Step(level, 1.0f);
  held_fixture::TapLightKey(level);
  Step(level, 0.3f);
  EXPECT_TRUE(candle.CandleGO->activeSelf());  // the clip is still raising it to blow
  // Measured 0.3 s after the key, while the candle is still in the hand. The equal height later
  // shows that burning had already stopped by this point, before the flame was checked as out.
  const float height = candle.scale();
  Step(level, 1.5f);
  EXPECT_FALSE(candle.burning());
  EXPECT_FALSE(candle.CandleGO->activeSelf());
  EXPECT_FLOAT_EQ(candle.scale(), height);  // the burn stopped with the blow
  // The candle was put in the hand without being in the inventory, so this one comes from the
  // blow-out alone.
  EXPECT_EQ(level.inventory->Amount("Candle"), 1);
  Step(level, 0.1f);
  EXPECT_EQ(level.switcher->currentItem, -1);
}

// Use from the inventory takes the candle out of it and into the hand; blowing it out puts that
// one back. Left in the inventory as well, every light and blow added a candle (1, 2, 3...).
TEST(Candle, TakingOutAndBlowingOutAgainAndAgainKeepsOneCandle) {
  auto level = MakeLevel();
  level.inventory->Give("Candle");
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    level.switcher->selectItem(kHeldCandle);  // what the inventory's Use does for a held light
    Step(level, 1.0f);
    // At most zero, because an item that is not carried reads as -1 here.
    EXPECT_LE(level.inventory->Amount("Candle"), 0) << "in the hand, not in the inventory";
    held_fixture::TapLightKey(level);
    Step(level, 2.0f);
    // Checked in every cycle: a candle that was not taken out on use would show as 2 in the first
    // and 3 in the second.
    EXPECT_EQ(level.inventory->Amount("Candle"), 1);
  }
}

// A candle just under the minimum goes out within three frames of being raised, and is then put
// away without a key press. It is too short to keep, so nothing returns to the inventory and the
// amount stays at -1.
TEST(Candle, BelowTheMinimumTheFlameDiesAndTheCandleIsPutAway) {
  auto level = MakeLevel();
  CandleItem& candle = *level.candle;
  candle.SetScale(candle.minScale * 0.99f);
  level.switcher->selectItem(kHeldCandle);
  Step(level, 0.05f);
  EXPECT_FALSE(candle.burning());
  Step(level, 3.0f);
  EXPECT_FALSE(candle.CandleGO->activeSelf());
  EXPECT_EQ(level.inventory->Amount("Candle"), -1);
}

// Follows one lantern through a dimming step, a refused reload and a successful one. Crossing 95
// takes 0.05 off the target brightness at once, while the light itself drifts there over the next
// second, hence the looser tolerance on it.
TEST(Lantern, OilStepsDimTheLightAndReloadFollowsItsRules) {
  auto level = MakeLevel();
  LanternItem& lantern = *level.lantern;
  lantern.Reload();  // hidden: nothing
  EXPECT_FALSE(lantern.isReloading);
  level.switcher->selectItem(kHeldLantern);
  Step(level, 1.5f);
  ASSERT_TRUE(lantern.isSelected);
  EXPECT_FLOAT_EQ(lantern.intensity(), lantern.fullIntnesity);

  // Just above the first step: burning past 95 % takes it, the icon and the target follow.
  lantern.oilPercentage = 95.1f;
  Step(level, 1.0f);
  EXPECT_EQ(lantern.currentSprite, "Oil_95");
  EXPECT_NEAR(lantern.reduceIntensity, lantern.fullIntnesity - 0.05f, 1e-5f);
  Step(level, 1.0f);
  EXPECT_NEAR(lantern.intensity(), lantern.fullIntnesity - 0.05f, 0.006f);

  // Reload: not at the threshold itself, only strictly below.
  lantern.oilPercentage = lantern.canReloadPercent;
  EXPECT_FALSE(lantern.CanReload());
  lantern.gameObject().SendMessage(held_msg::Reload);
  EXPECT_FALSE(lantern.isReloading);
  lantern.oilPercentage = lantern.canReloadPercent - 1.0f;
  EXPECT_TRUE(lantern.CanReload());
  lantern.gameObject().SendMessage(held_msg::Reload);
  EXPECT_TRUE(lantern.isReloading);
  // Stops at the frame in which the reload ends, because the lantern would burn on from there and
  // drift off 100. Five seconds is the limit in case it never finishes.
  for (int frame = 0; frame < held_fixture::Frames(5.0f) && lantern.isReloading; ++frame) Step(level, 1.0f / 60.0f);
  EXPECT_FALSE(lantern.isReloading);
  EXPECT_NEAR(lantern.oilPercentage, 100.0f, 0.01f);
  EXPECT_FLOAT_EQ(lantern.intensity(), lantern.fullIntnesity);
  EXPECT_EQ(lantern.currentSprite, "Oil_100");
}

// The brightness is remembered when lowering begins and the next raise climbs back to it. The hard
// case is a lantern lowered halfway up: the low value of that moment must not replace the
// remembered 0.8, or it would come back dimmer after each interrupted raise.
TEST(Lantern, LoweringRemembersTheBrightnessRaisingReturnsTo) {
  auto level = MakeLevel();
  LanternItem& lantern = *level.lantern;
  level.switcher->selectItem(kHeldLantern);
  Step(level, 1.5f);
  lantern.LanternLight->intensity = 0.8f;  // as if dimmed by burnt oil
  level.switcher->DeselectItems();
  // Read without stepping a frame, so the value must be stored by the deselect call itself.
  EXPECT_FLOAT_EQ(lantern.oldIntensity, 0.8f);
  Step(level, 2.0f);
  EXPECT_FALSE(lantern.LanternGO->activeSelf());
  level.switcher->selectItem(kHeldLantern);
  Step(level, 2.0f);
  EXPECT_FLOAT_EQ(lantern.intensity(), 0.8f);

  // Put away again halfway up: the next raise still goes all the way to 0.8.
  level.switcher->DeselectItems();
  Step(level, 2.0f);
  level.switcher->selectItem(kHeldLantern);
  Step(level, 0.2f);
  // Makes sure the raise really was cut short; at full brightness the rest would prove nothing.
  ASSERT_LT(lantern.intensity(), 0.8f);
  level.switcher->DeselectItems();
  Step(level, 2.0f);
  level.switcher->selectItem(kHeldLantern);
  Step(level, 2.0f);
  EXPECT_FLOAT_EQ(lantern.intensity(), 0.8f);
}

TEST(Lantern, BurnsDownInTwentyStepsOfFivePointsAndStopsAtZero) {
  auto level = MakeLevel();
  LanternItem& lantern = *level.lantern;
  // A life of 20 s burns five points a second, which is one step.
  lantern.oilLifeInSec = 20.0f;  // a step a second, slow enough for each dimming to finish
  level.switcher->selectItem(kHeldLantern);
  Step(level, 1.5f);
  // The list has to start with "Oil_100", so less than a second of burning may have passed by now,
  // even though 1.5 s went by while the lantern was raised.
  std::vector<std::string> icons{lantern.currentSprite};
  // Twenty-five seconds outlast the oil, so the last part checks that nothing goes on falling
  // below zero.
  for (int frame = 0; frame < held_fixture::Frames(25.0f); ++frame) {
    Step(level, 1.0f / 60.0f);
    // Noting changes as they happen, frame by frame, catches a skipped, repeated or out-of-order
    // icon, which a look at the end would miss.
    if (lantern.currentSprite != icons.back()) icons.push_back(lantern.currentSprite);
    ASSERT_GE(lantern.intensity(), -0.01f) << frame;
  }
  std::vector<std::string> expected;
  // From 100 down to 0 in fives: 21 names for 20 steps.
  for (int oil = 100; oil >= 0; oil -= 5) expected.push_back("Oil_" + std::to_string(oil));
  EXPECT_EQ(icons, expected);
  EXPECT_FLOAT_EQ(lantern.oilPercentage, 0.0f);
  EXPECT_FLOAT_EQ(lantern.reductionFactor, 0.0f);
  EXPECT_NEAR(lantern.reduceIntensity, 0.0f, 1e-4f);
  EXPECT_NEAR(lantern.intensity(), 0.0f, 1e-4f);
}

}  // namespace

namespace {

// A spare is used only when the flashlight is out, the charge is strictly below 90 and there is a
// battery to use: 89.9 swaps and 90.0 does not. A swap costs one battery and fills the charge to
// 100. The second half checks the limit of five spares.
TEST(BatteryUI, SpareBatteriesSwapInBelowNinetyAndCapAtFive) {
  struct Case {
    int batteries;
    float charge;
    bool out;
    float chargeAfter;
    int batteriesAfter;
  };
  const Case cases[] = {
      {1, 40.0f, true, 100.0f, 0}, {3, 89.9f, true, 100.0f, 2}, {2, 90.0f, true, 90.0f, 2},
      {0, 40.0f, true, 40.0f, 0},  {2, 40.0f, false, 40.0f, 2},
  };
  for (const Case& c : cases) {
    auto level = MakeLevel();
    FlashlightScript& light = *level.flashlight;
    BatteryUI& spares = *light.gameObject().GetComponent<BatteryUI>();
    // Holds the charge still, so that a row starting at 90.0 does not drain below the limit before
    // the key is read.
    light.batteryLifeInSec = 1e9f;
    if (c.out) light.LoaderSetItemEnabled();
    light.batteryPercentage = c.charge;
    spares.Batteries = c.batteries;
    level.engine->Get<lb::Input>().TapKey(spares.BatteryReloadKey);
    Step(level, 0.1f);
    EXPECT_NEAR(light.batteryPercentage, c.chargeAfter, 0.01f) << c.batteries << " at " << c.charge;
    EXPECT_EQ(spares.Batteries, c.batteriesAfter) << c.batteries << " at " << c.charge;
  }

  auto level = MakeLevel();
  BatteryUI& spares = *level.flashlight->gameObject().GetComponent<BatteryUI>();
  spares.Batteries = 4;
  // A few frames pass before the flag is read, since it is the component's update that settles it.
  Step(level, 0.05f);
  ASSERT_TRUE(spares.canPickup);
  spares.AddBattery(1);
  Step(level, 0.05f);
  EXPECT_EQ(spares.Batteries, 5);
  EXPECT_FALSE(spares.canPickup);
  spares.AddBattery(1);  // refused
  Step(level, 0.05f);
  EXPECT_EQ(spares.Batteries, 5);
  // Written straight into the field, past AddBattery and its refusal; the update has to bring the
  // count back to five by itself.
  spares.Batteries = 9;
  Step(level, 0.05f);
  EXPECT_EQ(spares.Batteries, 5);
}

// Saving has two stages: OnSave copies the live state into the saved fields, then SaveFields
// writes them out. Loading mirrors it, with LoadFields first and OnLoad applying the values. With
// either pair swapped, old values would be stored or applied.
TEST(HeldLightSaves, WaxHeightAndFlameAlphaGoThroughTheSavedFields) {
  auto level = MakeLevel();
  CandleItem& candle = *level.candle;
  candle.SetScale(0.6f);
  candle.gameObject().SendMessage(held_save::OnSave);
  const lb::Json saved = candle.type().SaveFields(candle, true);
  EXPECT_FLOAT_EQ(saved["candleScale"].get<float>(), 0.6f);
  // Moves the height away from the saved one, so that 0.6 can only come back through the load.
  candle.SetScale(1.0f);
  ASSERT_TRUE(candle.type().LoadFields(candle, saved));
  candle.gameObject().SendMessage(held_save::OnLoad);
  EXPECT_FLOAT_EQ(candle.scale(), 0.6f);

  LanternItem& lantern = *level.lantern;
  level.switcher->selectItem(kHeldLantern);
  Step(level, 1.5f);
  lantern.gameObject().SendMessage(held_save::OnSave);
  lb::Json lamp = lantern.type().SaveFields(lantern, true);
  EXPECT_FLOAT_EQ(lamp["flameAlpha"].get<float>(), lantern.FlameTint.a);
  // Values the lantern does not have at this moment, so a load that changed nothing could not
  // pass.
  lamp["lightPercentage"] = 42.0f;
  lamp["flameAlpha"] = 0.3f;
  ASSERT_TRUE(lantern.type().LoadFields(lantern, lamp));
  lantern.gameObject().SendMessage(held_save::OnLoad);
  EXPECT_FLOAT_EQ(lantern.FlameTint.a, 0.3f);
  // After loading, the next dimming step is set one step below the loaded oil: with steps of five,
  // 42 gives 37. Left at its former value, it would still belong to a nearly full lantern.
  EXPECT_FLOAT_EQ(lantern.reductionFactor, 42.0f - lantern.lightReductionRate);
}

}  // namespace
