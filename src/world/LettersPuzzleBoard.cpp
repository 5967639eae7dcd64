/*
 * Finds the board's digit slots and draws a chalk digit in one when told to, noting it in
 * shownDigits.
 */
#include "world/LettersPuzzleBoard.h"

#include "building/AIRoom.h"
#include "building/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"

void LettersPuzzleBoard::Reflect(lb::ComponentTypeBuilder<LettersPuzzleBoard>& b) {
  b.Field("roomName", &LettersPuzzleBoard::roomName);
  b.Field("holders", &LettersPuzzleBoard::holders);
}

void LettersPuzzleBoard::Awake() {
  if (const AIRoom* room = gameObject().GetComponentInParent<AIRoom>()) roomName = room->roomName;
  if (!holders.empty()) return;
  for (int k = 0; k < kSlots; ++k) {
    lb::Transform* slot = transform().Find(scene_object::DigitSlotPrefix + std::to_string(k));
    // A slot that is not found still adds a null, so that an index in holders stays the slot's
    // number.
    holders.emplace_back(slot ? slot->gameObject().GetComponent<lb::MeshRenderer>() : nullptr);
  }
}

void LettersPuzzleBoard::ShowDigit(int slot, int digit, const letters_glyphs::ChalkDigit& chalk) {
  // Holders already filled when Awake runs may be more or fewer than kSlots, so both bounds are
  // tested before indexing.
  if (slot < 0 || slot >= static_cast<int>(holders.size()) || slot >= kSlots || !holders[slot]) {
    lb::Log::Error("Board in " + roomName + " has no digit slot " + std::to_string(slot));
    return;
  }
  lb::MeshRenderer& renderer = *holders[slot];
  if (auto* filter = renderer.gameObject().GetComponent<lb::MeshFilter>()) filter->mesh = chalk.glyph;
  renderer.SetSharedMaterial(chalk.material);
  renderer.SetEnabled(true);  // blank slots are built undrawn
  shownDigits[static_cast<size_t>(slot)] = digit;
}
