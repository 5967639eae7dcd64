#pragma once
// One item the player can carry, as the rest of the game consults it by item ID. The records are
// authored in the item database ("assets/items/items.json"); the inventory builds one Item per
// record at start, in database order, so IDs are dense and start at 0. Never changed afterwards.
//
// The first eleven IDs are the door keys, in the order of AIRoom::KeyIDForRoomName: A1, A2, A3,
// B1, B2, C1, C2, C3, D1, D2, Exit — a door's keyID is its room's index in that table.
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"

// What an item is. An ItemPart is a supply (batteries, oil) combined into the held light its
// partner stands for.
enum class typeEnum { Normal = 0, Heal = 1, ItemPart = 2, Weapon = 3, Bullets = 4, Light = 5 };
LB_ENUM_NAMES(typeEnum, {typeEnum::Normal, "Normal"}, {typeEnum::Heal, "Heal"}, {typeEnum::ItemPart, "ItemPart"},
              {typeEnum::Weapon, "Weapon"}, {typeEnum::Bullets, "Bullets"}, {typeEnum::Light, "Light"})

// One combination rule: combined with `combineWithID` this item yields `resultCombineID` and
// may select held item `combineSwitcherID`. Each is -1 for none.
struct CombineSettings {
  int combineWithID = -1;
  int resultCombineID = -1;
  int combineSwitcherID = -1;
};

struct Item {
  int ID = -1;
  std::string Title;
  std::string Description;
  typeEnum itemType = typeEnum::Normal;
  std::string itemSprite;      // name of the procedural icon drawn in the inventory slot
  std::string dropObject;      // pickup template spawned when one unit (or a weapon) is dropped
  std::string packDropObject;  // pickup template spawned when a stack of two or more is dropped
  // Flags (all false unless authored).
  bool isStackable = false;
  bool isUsable = false;
  bool isCombinable = false;
  bool isDroppable = false;
  bool combineGetItem = false;
  bool combineNoRemove = false;
  bool combineGetSwItem = false;
  bool useItemSwitcher = false;
  // Sounds: clip names of the sound recipes.
  std::string useSound;
  std::string combineSound;
  float soundVolume = 1.0f;
  // Numbers.
  int maxItemCount = 0;    // most units the player may carry; 0 means no limit
  int useSwitcherID = -1;  // index of the held item in the switcher's list it stands for
  int healAmount = 0;      // health restored by a Heal item
  std::vector<CombineSettings> combineSettings;
};
