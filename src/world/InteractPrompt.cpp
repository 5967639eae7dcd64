/*
 * Turns what the player aims at into a PromptChoice, and a PromptChoice into words. Choose reads
 * the target's tag, its door and its components and builds no text, so its result can be compared
 * cheaply every frame. Label and Info then take the item's title from the inventory and the
 * wording from LanguageManager. A choice carries only an item id, and the places that name an item
 * have a wording, or an empty result, for an id that leads nowhere.
 */
#include "world/InteractPrompt.h"

#include "interfaces/InventoryInterface.h"
#include "interfaces/Item.h"
#include "inventory/InventoryItem.h"
#include "localization/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "world/DynamicObject.h"
#include "world/DynamicObjectPlank.h"
#include "world/KeypadButton.h"
#include "world/Lamp.h"
#include "world/LightSwitch.h"

namespace {

constexpr std::string_view kKeySuffix = " Door Key";

// A null inventory or a negative id gives null, so callers can pass PromptChoice's default -1
// straight in.
const Item* ItemOf(int id, const InventoryInterface* inventory) {
  return inventory && id >= 0 ? inventory->GetItem(id) : nullptr;
}

// Empty both when the item is not found and when its title is not a door key's, so callers need
// one test for either case.
std::string KeyRoom(int id, const InventoryInterface* inventory) {
  const Item* item = ItemOf(id, inventory);
  return item ? InteractPrompt::RoomOfKey(item->Title) : std::string();
}

PromptKind OpenOrClose(const DynamicObject& d) { return d.isOpened ? PromptKind::Close : PromptKind::Open; }

// The order of the tests decides: a lever never shows as locked, and a locker offers Hide, Leave
// or Close even while its isLocked is set.
PromptChoice ForDynamic(const DynamicObject& d, bool hasKey, bool inLocker) {
  if (d.dynamicType == Type_Dynamic::Lever) return {d.isUp ? PromptKind::SwitchOff : PromptKind::SwitchOn};
  if (d.IsLocker()) {
    // From inside, closing the door is what hides; from outside, opening it is the way in.
    if (inLocker) return {d.isOpened ? PromptKind::Hide : PromptKind::Leave};
    return {d.isOpened ? PromptKind::Close : PromptKind::Hide};
  }
  if (d.isLocked && d.CanLockType()) {
    if (d.useType == Type_Use::Locked && hasKey) return {PromptKind::Unlock, PromptKind::None, d.keyID};
    // The key's id goes along only when useType is Locked; with -1 Info finds no room and the line
    // under the row stays empty.
    return {PromptKind::Locked, PromptKind::None, d.useType == Type_Use::Locked ? d.keyID : -1};
  }
  return {OpenOrClose(d)};
}

}  // namespace

// The two tags checked first win over every component. After them a door wins over whatever else
// sits on the target, then the first component found in the order below; Use is left when none
// matches.
PromptChoice InteractPrompt::Choose(const lb::GameObject& target, const DynamicObject* door, bool hasKey,
                                    bool inLocker) {
  const std::string& tag = target.tag();
  if (tag == "OnlyGrab") return {PromptKind::Grab};
  if (tag == "Paper") return {PromptKind::Read};
  PromptChoice choice{PromptKind::Use};
  if (door) {
    choice = ForDynamic(*door, hasKey, inLocker);
  } else if (target.GetComponent<DynamicObjectPlank>()) {
    choice = {PromptKind::Remove};
  } else if (const auto* pickup = target.GetComponent<InventoryItem>()) {
    choice = {PromptKind::Take, PromptKind::None, pickup->InventoryID};
  } else if (const auto* lamp = target.GetComponent<Lamp>()) {
    choice = {lamp->isOn ? PromptKind::SwitchOff : PromptKind::SwitchOn};
  } else if (const auto* light = target.GetComponent<LightSwitch>()) {
    choice = {light->isOn ? PromptKind::SwitchOff : PromptKind::SwitchOn};
  } else if (target.GetComponent<KeypadButton>()) {
    choice = {PromptKind::Press};
  }
  // Added last so that it joins whatever row 1 holds: a pickup tagged Grab offers Take and Grab
  // together.
  if (tag == "Grab") choice.second = PromptKind::Grab;
  return choice;
}

std::string InteractPrompt::Label(PromptKind kind, int item, const InventoryInterface* inventory) {
  using LM = LanguageManager;
  switch (kind) {
    case PromptKind::None:
      return {};
    case PromptKind::Use:
      return LM::Text("prompt.use", "Use");
    case PromptKind::Open:
      return LM::Text("prompt.open", "Open");
    case PromptKind::Close:
      return LM::Text("prompt.close", "Close");
    case PromptKind::Hide:
      return LM::Text("prompt.hide", "Hide");
    case PromptKind::Leave:
      return LM::Text("prompt.leave", "Leave");
    case PromptKind::Unlock: {
      const std::string room = KeyRoom(item, inventory);
      if (room.empty()) return LM::Text("prompt.unlock_any", "Unlock");
      return LM::Fill(LM::Text("prompt.unlock", "Unlock {room}"), "room", room);
    }
    case PromptKind::Locked:
      return LM::Text("prompt.locked", "Locked");
    case PromptKind::Take: {
      const Item* it = ItemOf(item, inventory);
      if (!it) return LM::Text("prompt.take_any", "Take");
      return LM::Fill(LM::Text("prompt.take", "Take {item}"), "item", ItemName(it->Title));
    }
    case PromptKind::Read:
      return LM::Text("prompt.read", "Read");
    case PromptKind::Grab:
      return LM::Text("prompt.grab", "Grab");
    case PromptKind::Remove:
      return LM::Text("prompt.remove", "Remove");
    case PromptKind::SwitchOn:
      return LM::Text("prompt.switch_on", "Switch on");
    case PromptKind::SwitchOff:
      return LM::Text("prompt.switch_off", "Switch off");
    case PromptKind::Press:
      return LM::Text("prompt.press", "Press");
  }
  return {};
}

std::string InteractPrompt::Info(const PromptChoice& choice, const InventoryInterface* inventory) {
  if (choice.kind != PromptKind::Locked) return {};
  const std::string room = KeyRoom(choice.item, inventory);
  if (room.empty()) return {};
  return LanguageManager::Fill(LanguageManager::Text("prompt.needs_key", "Needs the {room} key"), "room", room);
}

std::string InteractPrompt::LockedHint(int keyItem, const InventoryInterface* inventory) {
  // Goes through Info so that the hint and the line under the prompt name the key alike.
  const std::string needs = Info({PromptKind::Locked, PromptKind::None, keyItem}, inventory);
  const std::string locked = LanguageManager::Text("prompt.locked", "Locked");
  return needs.empty() ? locked : locked + ". " + needs;
}

std::string InteractPrompt::DroppedKey(const std::string& room) {
  return LanguageManager::Fill(LanguageManager::Text("prompt.dropped_key", "You dropped the {room} key"), "room", room);
}

std::string InteractPrompt::RoomOfKey(const std::string& title) {
  // The suffix has 9 characters: "A2 Door Key" has 11, so the first 2 are kept. A title that is
  // the suffix alone gives empty, as no room is left.
  if (title.size() <= kKeySuffix.size() || !title.ends_with(kKeySuffix)) return {};
  return title.substr(0, title.size() - kKeySuffix.size());
}

std::string InteractPrompt::ItemName(const std::string& title) { return LanguageManager::Text("item." + title, title); }

const char* InteractPrompt::KindName(PromptKind kind) {
  // Indexed by the enum's value, so the names must stay in PromptKind's order: None is 0 and Press
  // is 14. A kind added to the enum needs its name at the same position here.
  static constexpr const char* kNames[] = {"None",  "Use",    "Open",     "Close",     "Hide",
                                           "Leave", "Unlock", "Locked",   "Take",      "Read",
                                           "Grab",  "Remove", "SwitchOn", "SwitchOff", "Press"};
  return kNames[static_cast<int>(kind)];
}
