// The inventory in the built school: taking laid-out pickups through the interaction ray, a full
// inventory that leaves a pickup where it lies, and a key dropped from the hand that can be taken
// back from the floor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "game/GameManagerFace.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Console.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/Text.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"
#include "world/InteractManager.h"

namespace {

// Where the flashlight lies near the start (school-pickups.json) and a spot in front of it from
// which the ray reaches it within the view's pitch limit.
const lb::Vector3 kFlashlight{7.5f, 0.04f, 14.0f};
const lb::Vector3 kInFrontOfFlashlight{6.2f, 1.0f, 14.0f};

class InventorySchoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeEngine();
    auto loaded = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
    ASSERT_TRUE(loaded.layout) << loaded.error;
    layout = loaded.layout;
    engine->BeginSceneBuild();
    content::BuildSchool(*engine, *layout);
    engine->EndSceneBuild();
    testing_support::StepFrames(*engine, 3);
    ASSERT_NE(GameManagerFace::instance, nullptr);
    inventory = dynamic_cast<Inventory*>(GameManagerFace::instance->inventoryScript.get());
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
    lb::Text* hint = GameManagerFace::instance->HintText.get();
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

}  // namespace
