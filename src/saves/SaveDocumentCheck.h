#pragma once
// Checks a read save document against the layout the coordinator writes, before anything of it
// is applied: a document that fails is refused whole (never restored half-way), with the first
// fault named ("playerData.playerHealth: expected a number, got text").
//
// A full save needs "scene" and "dateTime" texts, "playerData" (a 3-vector "playerPosition", a
// 2-vector "cameraRotation", a number "playerHealth"), "itemSwitcherData" (three integers, and
// objects for its "switcheritem_" members), "inventoryData" ("inv_slots_count" 0..256 and
// "slotsData" whose members are the text "null" or objects of three integers); every other
// top-level member must be an object. A carry-over document needs the last three, with only
// "playerHealth" required in "playerData".
#include <string>

#include "platform/storage/Json.h"

namespace saves {

constexpr int kMaxInventorySlots = 256;

bool CheckFullSave(const lb::Json& document, std::string& error);
bool CheckCarryOver(const lb::Json& document, std::string& error);

}  // namespace saves
