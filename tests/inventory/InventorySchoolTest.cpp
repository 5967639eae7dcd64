// The inventory in the built school: taking laid-out pickups through the interaction ray, a full
// inventory that leaves a pickup where it lies, a key dropped from the hand and taken back from the
// floor, the key that angers her, the console's give and take, and the screen worked by pointer
// and by keyboard focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "interfaces/GameManagerInterface.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventorySlot.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Console.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetWorld.h"
#include "player/PlayerController.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"
#include "world/InteractManager.h"
#include "world/KeyNameTag.h"
#include "world/PickupGlint.h"

namespace {

// Where the flashlight lies near the start (school-pickups.json) and a spot in front of it from
// which the ray reaches it within the view's pitch limit.
const lb::Vector3 kFlashlight{12.5f, 0.04f, 14.0f};
const lb::Vector3 kInFrontOfFlashlight{11.2f, 1.0f, 14.0f};

class InventorySchoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeGameEngine();
    auto loaded = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
    ASSERT_TRUE(loaded.layout) << loaded.error;
    layout = loaded.layout;
    engine->BeginSceneBuild();
    content::BuildSchool(*engine, *layout);
    engine->EndSceneBuild();
    testing_support::StepFrames(*engine, 3);
    ASSERT_NE(GameManagerInterface::instance, nullptr);
    inventory = lb::Ref<Inventory>(GameManagerInterface::instance->inventoryScript).get();
    player = engine->FindObjectOfType<PlayerController>();
    interact = engine->FindObjectOfType<InteractManager>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(interact, nullptr);
  }

  void Console(const std::string& line) { EXPECT_TRUE(engine->Get<lb::Console>().Execute(line)) << line; }

  // Stands the player (capsule centre) and turns his view to `look`, then lets the ray settle.
  void StandAndLook(const lb::Vector3& centre, const lb::Vector3& look) {
    Console("setpos " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " " + std::to_string(centre.z));
    testing_support::StepFrames(*engine, 2);
    Console("lookat " + std::to_string(look.x) + " " + std::to_string(look.y) + " " + std::to_string(look.z));
    testing_support::StepFrames(*engine, 2);
  }

  InventoryItem* PickupFor(const std::string& title) const {
    const Item* item = inventory->GetItemByTitle(title);
    if (!item) return nullptr;
    for (InventoryItem* p : engine->FindObjectsOfType<InventoryItem>())
      if (p->InventoryID == item->ID && p->ItemType != InventoryItem::Type::BackpackExpand) return p;
    return nullptr;
  }

  // A taken pickup is destroyed or hidden (its model and colliders off).
  static bool InWorld(const lb::Ref<lb::GameObject>& go) {
    if (!go || !go->activeInHierarchy()) return false;
    const auto* renderer = go->GetComponent<lb::MeshRenderer>();
    return renderer && renderer->enabled();
  }

  std::string Hint() const {
    lb::Text* hint = GameManagerInterface::instance->HintText.get();
    return hint && hint->gameObject().activeInHierarchy() ? hint->text : std::string();
  }

  std::unique_ptr<lb::Engine> engine;
  std::shared_ptr<const content::SchoolLayout> layout;
  Inventory* inventory = nullptr;
  PlayerController* player = nullptr;
  InteractManager* interact = nullptr;
};

TEST_F(InventorySchoolTest, UsingTheFlashlightOnTheFloorPutsItInTheInventory) {
  InventoryItem* pickup = PickupFor("Flashlight");
  ASSERT_NE(pickup, nullptr);
  lb::Ref<lb::GameObject> flashlight = &pickup->gameObject();
  StandAndLook(kInFrontOfFlashlight, kFlashlight);
  ASSERT_EQ(interact->RaycastObject.get(), flashlight.get()) << "the ray does not reach the flashlight";
  Console("use");
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(inventory->GetItemAmount(inventory->GetItemByTitle("Flashlight")->ID), 1);
  EXPECT_FALSE(InWorld(flashlight)) << "the pickup is still in the world";
  lb::Transform* glint = flashlight ? flashlight->transform().Find("Glint") : nullptr;
  EXPECT_TRUE(!glint || !glint->gameObject().activeInHierarchy()) << "a taken pickup still glints";
}

// Every pickup lying about, the keys the director laid out among them, carries a faint sparkle
// that swells and fades: over two periods each glint is seen near its dimmest and near its
// brightest, never past either, glints a few metres apart are not in step, and a glint's frame
// allocates nothing.
TEST_F(InventorySchoolTest, EveryPickupLyingAboutHasAPulsingGlint) {
  std::vector<PickupGlint*> glints;
  int keys = 0;
  for (InventoryItem* pickup : engine->FindObjectsOfType<InventoryItem>()) {
    if (!pickup->gameObject().activeInHierarchy()) continue;
    lb::Transform* child = pickup->transform().Find("Glint");
    ASSERT_NE(child, nullptr) << pickup->gameObject().name() << " has no glint";
    auto* glint = child->gameObject().GetComponent<PickupGlint>();
    ASSERT_NE(glint, nullptr) << pickup->gameObject().name();
    EXPECT_TRUE(child->gameObject().activeInHierarchy()) << pickup->gameObject().name();
    EXPECT_GT(child->position().y, pickup->transform().position().y) << "the glint sits on top of the item";
    if (pickup->gameObject().GetComponent<KeyNameTag>()) ++keys;
    glints.push_back(glint);
  }
  ASSERT_GE(glints.size(), 10u);
  EXPECT_GT(keys, 0) << "the laid-out keys glint too";

  std::vector<float> low(glints.size(), 1e9f), high(glints.size(), -1e9f);
  std::vector<float> first;
  first.reserve(glints.size());
  for (PickupGlint* g : glints) first.push_back(g->brightness());
  const int frames = static_cast<int>(2.0f * glints[0]->period * 60.0f);
  for (int f = 0; f < frames; ++f) {
    testing_support::StepFrames(*engine, 1);
    for (std::size_t i = 0; i < glints.size(); ++i) {
      const float b = glints[i]->brightness();
      low[i] = std::min(low[i], b);
      high[i] = std::max(high[i], b);
    }
  }
  int outOfStep = 0;
  for (std::size_t i = 0; i < glints.size(); ++i) {
    const PickupGlint& g = *glints[i];
    EXPECT_GE(low[i], g.dimmest - 1e-4f);
    EXPECT_LE(high[i], g.brightest + 1e-4f);
    EXPECT_LT(low[i], g.dimmest + 0.05f) << "never rests dim";
    EXPECT_GT(high[i], g.brightest - 0.05f) << "never swells";
    const lb::Color tint = g.gameObject().GetComponent<lb::MeshRenderer>()->sharedMaterial()->GetColor("_TintColor");
    EXPECT_NEAR(tint.r, g.color.r * g.brightness(), 1e-4f) << "the drawn colour follows the pulse";
    if (std::abs(first[i] - first[0]) > 0.02f) ++outOfStep;
  }
  EXPECT_GT(outOfStep, 0) << "every glint pulses in step";

  // A glint's frame writes a colour and nothing else: no allocation.
  testing_support::AllocationCounter::Start();
  for (PickupGlint* g : glints) g->Update();
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0) << "a glint's frame allocates";
}

TEST_F(InventorySchoolTest, FullInventoryRefusesAPickupUntilASlotIsFree) {
  // Eight different keys fill the eight slots; the flashlight is not among them.
  for (int key = 0; key < inventory->SlotCount(); ++key) Console("give " + std::to_string(key));
  ASSERT_FALSE(inventory->CheckInventorySpace());
  InventoryItem* pickup = PickupFor("Flashlight");
  ASSERT_NE(pickup, nullptr);
  lb::Ref<lb::GameObject> flashlight = &pickup->gameObject();
  const int flashlightId = inventory->GetItemByTitle("Flashlight")->ID;

  StandAndLook(kInFrontOfFlashlight, kFlashlight);
  ASSERT_EQ(interact->RaycastObject.get(), flashlight.get());
  Console("use");
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(Hint(), "No Inventory Space!");
  EXPECT_FALSE(inventory->CheckItemIDInventory(flashlightId));
  EXPECT_TRUE(InWorld(flashlight));

  // One slot freed, the same pickup goes in.
  Console("take 0");
  testing_support::StepFrames(*engine, 2);
  ASSERT_EQ(interact->RaycastObject.get(), flashlight.get());
  Console("use");
  testing_support::StepFrames(*engine, 2);
  EXPECT_TRUE(inventory->CheckItemIDInventory(flashlightId));
  EXPECT_FALSE(InWorld(flashlight));
}

TEST_F(InventorySchoolTest, KeyDroppedFromTheHandLiesOnTheFloorAndCanBeTakenBack) {
  constexpr int kKey = 3;  // B1's key
  StandAndLook({10.0f, 1.0f, 14.0f}, {12.0f, 0.0f, 14.0f});
  Console("give " + std::to_string(kKey));
  player->HoldKey(kKey, "B1");
  ASSERT_TRUE(player->hasKeyInHand);

  player->DropKey(kKey);
  EXPECT_FALSE(player->hasKeyInHand);
  EXPECT_EQ(player->currentKeyIdInHand, -1);
  EXPECT_FALSE(inventory->CheckItemIDInventory(kKey));
  lb::Ref<lb::GameObject> dropped = player->lastDroppedKey.get();
  ASSERT_TRUE(dropped) << "DropKey left nothing on the floor";
  auto* pickup = dropped->GetComponent<InventoryItem>();
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->InventoryID, kKey);

  // Let it fall and come to rest, then look at where it lies and take it.
  testing_support::StepSeconds(*engine, 2.0f);
  ASSERT_TRUE(dropped);
  const lb::Vector3 at = dropped->transform().position();
  EXPECT_LT(at.y, 0.3f) << "the key did not fall to the floor";
  StandAndLook({at.x - 1.2f, 1.0f, at.z}, at);
  ASSERT_EQ(interact->RaycastObject.get(), dropped.get()) << "the ray does not reach the dropped key";
  Console("use");
  testing_support::StepFrames(*engine, 2);
  EXPECT_TRUE(inventory->CheckItemIDInventory(kKey));
  EXPECT_TRUE(player->hasKeyInHand);
  EXPECT_EQ(player->currentKeyIdInHand, kKey);
  EXPECT_FALSE(dropped);
}

TEST_F(InventorySchoolTest, ConsoleGivesAndTakesByTitleOrId) {
  lb::Console& console = engine->Get<lb::Console>();
  const int battery = inventory->GetItemByTitle("Battery")->ID;
  const int note = inventory->GetItemByTitle("Torn Note (left)")->ID;
  Console("give battery 3");  // titles match in any case
  Console("take Battery 1");
  EXPECT_EQ(inventory->GetItemAmount(battery), 2);
  Console("give Torn Note (left)");  // a title of several words
  Console("give " + std::to_string(battery) + " 2");
  EXPECT_EQ(inventory->GetItemAmount(note), 1);
  EXPECT_EQ(inventory->GetItemAmount(battery), 4);
  for (const char* bad :
       {"give", "give Sword", "give Battery many", "give Battery 0", "take Lantern", "take Battery x"}) {
    lb::LogCapture log;  // each refusal is one error line
    EXPECT_FALSE(console.Execute(bad)) << bad;
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << bad;
  }
  EXPECT_EQ(inventory->GetItemAmount(battery), 4);
  EXPECT_FALSE(inventory->CheckItemIDInventory(inventory->GetItemByTitle("Lantern")->ID));

  // The key in hand: only a carried key goes to the hand; the dropped one shows in the dump.
  for (const char* bad : {"dropkey", "holdkey B1 Door Key"}) {
    lb::LogCapture log;
    EXPECT_FALSE(console.Execute(bad)) << bad;
    EXPECT_EQ(log.Count(lb::LogLevel::Error), 1) << bad;
  }
  Console("give B1 Door Key");
  Console("holdkey 3");
  EXPECT_TRUE(player->hasKeyInHand);
  EXPECT_EQ(player->keyNameInHand, "B1");
  Console("dropkey");
  EXPECT_FALSE(player->hasKeyInHand);
  const lb::Json dropped = inventory->DumpState()["dropped"];
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]["item"], "B1 Door Key");
}

// The screen worked with the pointer as the player's mouse or finger works it: a tap selects, a
// drag moves a stack to an empty slot or swaps it with the one there.
TEST_F(InventorySchoolTest, PointerSelectsAndDragsStacksOnTheScreen) {
  testing_support::StepFrames(*engine, 40);
  engine->Get<lb::Input>().TapKey(lb::KeyCode::Space);  // the tutorial off the screen
  Console("give Flashlight");
  Console("give Battery 3");
  inventory->Show(true);
  testing_support::StepFrames(*engine, 2);
  ASSERT_TRUE(inventory->IsShown());
  auto& events = engine->Get<lb::EventSystem>();
  const lb::Vector2 screen = engine->Get<lb::WidgetWorld>().screenSize();
  const auto centre = [&](int slot) {
    const lb::Rect r =
        inventory->slots[static_cast<std::size_t>(slot)]->gameObject().GetComponent<lb::RectTransform>()->GetScreenRect(
            screen);
    return lb::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  };
  const auto drag = [&](int from, int to) {
    events.InjectPointerDown(centre(from));
    testing_support::StepFrames(*engine, 1);
    for (int step = 1; step <= 4; ++step) {
      events.InjectPointerMove(centre(from) + (centre(to) - centre(from)) * (static_cast<float>(step) / 4.0f));
      testing_support::StepFrames(*engine, 1);
    }
    events.InjectPointerUp(centre(to));
    testing_support::StepFrames(*engine, 1);
  };
  const auto titleIn = [&](int slot) {
    InventoryItemData* stack = inventory->StackInSlot(slot);
    return stack && stack->item ? stack->item->Title + " x" + std::to_string(stack->m_amount) : std::string("empty");
  };

  events.InjectClick(centre(1));
  testing_support::StepFrames(*engine, 1);
  EXPECT_EQ(inventory->selectedID, 1);
  ASSERT_TRUE(inventory->ItemLabel);
  EXPECT_EQ(inventory->ItemLabel->text, "Battery");

  drag(1, 6);
  EXPECT_EQ(titleIn(1), "empty");
  EXPECT_EQ(titleIn(6), "Battery x3");
  drag(0, 6);
  EXPECT_EQ(titleIn(0), "Battery x3");
  EXPECT_EQ(titleIn(6), "Flashlight x1");
  EXPECT_EQ(inventory->GetItemAmount(inventory->GetItemByTitle("Battery")->ID), 3);
}

// Without a pointer: the arrows (or d-pad) walk the focus over the slots, Return (or A) selects
// the focused stack, and the focus walks on to the action row, where Return works the button.
TEST_F(InventorySchoolTest, KeyboardFocusDropsAStackThatIsTakenBackWhole) {
  testing_support::StepFrames(*engine, 40);
  auto& input = engine->Get<lb::Input>();
  input.TapKey(lb::KeyCode::Space);  // the tutorial off the screen
  testing_support::StepFrames(*engine, 2);
  Console("give Flashlight");
  Console("give Battery 3");
  inventory->Show(true);
  testing_support::StepFrames(*engine, 2);
  auto* navigator = inventory->TabButtonPanel->GetComponent<lb::FocusNavigator>();
  ASSERT_NE(navigator, nullptr);
  const auto tap = [&](lb::KeyCode key) {
    input.TapKey(key);
    testing_support::StepFrames(*engine, 2);
  };
  const auto focusedObject = [&]() -> const lb::GameObject* {
    const lb::Selectable* focused = navigator->focused();
    return focused ? &focused->gameObject() : nullptr;
  };

  tap(lb::KeyCode::RightArrow);  // the first press focuses the top-left slot
  ASSERT_EQ(focusedObject(), &inventory->slots[0]->gameObject());
  tap(lb::KeyCode::RightArrow);
  ASSERT_EQ(focusedObject(), &inventory->slots[1]->gameObject());
  tap(lb::KeyCode::Return);
  EXPECT_EQ(inventory->selectedID, 1);
  EXPECT_EQ(inventory->ItemLabel->text, "Battery");

  // On to the action row: right past the grid, then down to the buttons.
  const lb::GameObject* drop = &inventory->DropButton->gameObject();
  for (int press = 0; press < 12 && focusedObject() != drop; ++press)
    tap(press % 2 ? lb::KeyCode::DownArrow : lb::KeyCode::RightArrow);
  ASSERT_EQ(focusedObject(), drop) << "the focus never reached the Drop button";
  tap(lb::KeyCode::Return);
  EXPECT_FALSE(inventory->CheckItemIDInventory(inventory->GetItemByTitle("Battery")->ID));
  lb::Ref<lb::GameObject> pack = engine->Find("PackDrop_Battery");
  ASSERT_TRUE(pack) << "no pack of batteries on the floor";

  // The one pack gives the whole stack back.
  inventory->Show(false);
  testing_support::StepSeconds(*engine, 2.0f);
  ASSERT_TRUE(pack);
  const lb::Vector3 at = pack->transform().position();
  StandAndLook({at.x - 1.2f, 1.0f, at.z}, at);
  ASSERT_EQ(interact->RaycastObject.get(), pack.get()) << "the ray does not reach the pack";
  Console("use");
  testing_support::StepFrames(*engine, 2);
  EXPECT_EQ(inventory->GetItemAmount(inventory->GetItemByTitle("Battery")->ID), 3);
  EXPECT_FALSE(InWorld(pack));
}

}  // namespace
