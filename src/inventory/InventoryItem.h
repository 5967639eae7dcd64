#pragma once
// A pickup lying in the world: which item it stands for, how many units it gives, what kind of
// pickup it is, the message shown and how it disappears once taken. The interaction decides what
// taking it does (inventory space, stacks, backpacks, held items); the pickup itself only plays
// its sound and hides or destroys itself when it receives UseObject.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"

class InventoryItem : public lb::Component {
  LB_COMPONENT(InventoryItem)

 public:
  enum class Type {
    NoInventoryItem = 0,  // gives nothing but its message and pick-up
    SwitcherItem = 1,     // selects a held item without entering the inventory
    InventoryItem = 2,    // enters the inventory
    WeaponItem = 3,       // a weapon or its ammunition
    BackpackExpand = 4,   // adds slots
    HandItem = 5,         // gives nothing
  };
  enum class WeaponType { Weapon = 0, Ammo = 1 };
  enum class MessageType { None = 0, Hint = 1, Message = 2, ItemName = 3 };
  enum class DisableType { Disable = 0, Destroy = 1 };
  LB_ENUM_NAMES_IN_CLASS(Type, {Type::NoInventoryItem, "NoInventoryItem"}, {Type::SwitcherItem, "SwitcherItem"},
                         {Type::InventoryItem, "InventoryItem"}, {Type::WeaponItem, "WeaponItem"},
                         {Type::BackpackExpand, "BackpackExpand"}, {Type::HandItem, "HandItem"})
  LB_ENUM_NAMES_IN_CLASS(WeaponType, {WeaponType::Weapon, "Weapon"}, {WeaponType::Ammo, "Ammo"})
  LB_ENUM_NAMES_IN_CLASS(MessageType, {MessageType::None, "None"}, {MessageType::Hint, "Hint"},
                         {MessageType::Message, "Message"}, {MessageType::ItemName, "ItemName"})
  LB_ENUM_NAMES_IN_CLASS(DisableType, {DisableType::Disable, "Disable"}, {DisableType::Destroy, "Destroy"})

  static void Reflect(lb::ComponentTypeBuilder<InventoryItem>& b);

  Type ItemType = Type::InventoryItem;
  WeaponType weaponType = WeaponType::Weapon;
  MessageType messageType = MessageType::None;
  DisableType disableType = DisableType::Disable;
  std::string message;
  std::string PickupSound;  // clip name of the sound recipes; empty for none
  float PickupVolume = 0.0f;
  int Amount = 1;
  bool markLightObject = false;  // taking it makes its item the switcher's current light
  int WeaponID = 0;              // held item selected by SwitcherItem and WeaponItem pickups
  int InventoryID = 0;           // item ID in the database
  int BackpackExpand = 0;        // slots added by a BackpackExpand pickup

  // Taken: play the pick-up sound on the player's effects source, then destroy or hide.
  void UseObject(bool);
  // From the saveable-object component: false hides the pickup as a taken Disable pickup is.
  void DisableObject(bool Disable);

 private:
  void PlayPickupSound();
  void Hide();
};
