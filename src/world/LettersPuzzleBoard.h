#pragma once
// A class room's chalkboard as the letters puzzle uses it: the room it hangs in and its four digit
// slots, slot k standing for the k-th digit of the keypad code. `shownDigits` remembers what the
// puzzle painted in each slot (-1: blank).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "world/LettersPuzzleGlyphs.h"

class LettersPuzzleBoard : public lb::Component {
  LB_COMPONENT(LettersPuzzleBoard)

 public:
  static constexpr int kSlots = 4;

  std::string roomName;                            // the enclosing room's name, taken at creation
  std::vector<lb::Ref<lb::MeshRenderer>> holders;  // at least kSlots; children "DigitSlot0".. when empty
  std::array<int, kSlots> shownDigits{-1, -1, -1, -1};

  void Awake() override;

  // Paints `digit` into slot `slot`. A slot outside the board logs an error and changes nothing.
  void ShowDigit(int slot, int digit, const letters_glyphs::ChalkDigit& chalk);

  static void Reflect(lb::ComponentTypeBuilder<LettersPuzzleBoard>& b);
};
