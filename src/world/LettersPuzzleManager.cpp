/*
 * Turns four room names into a keypad code: a board is resolved for each name, the digits and
 * their order are drawn or taken from a preset, and the result is painted and handed to the
 * keypad. Awake has to run before SetupPuzzle, since it seeds the generator and builds the glyphs
 * that get painted. The digits and their order share the index k, which is also the slot painted
 * on the board.
 */
#include "world/LettersPuzzleManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "world/Keypad.h"
#include "world/LettersPuzzleBoard.h"

void LettersPuzzleManager::Reflect(lb::ComponentTypeBuilder<LettersPuzzleManager>& b) {
  b.Field("boards", &LettersPuzzleManager::boards);
  b.Field("keyPad", &LettersPuzzleManager::keyPad);
}

void LettersPuzzleManager::Awake() {
  rng.Seed(engine().random().NextSeed());
  const lb::MaterialPtr chalk = letters_glyphs::MakeChalkMaterial();
  for (int d = 0; d < 10; ++d) materials[static_cast<size_t>(d)] = {letters_glyphs::MakeDigitGlyph(d), chalk};
  FindBoards();
  if (!keyPad) keyPad = engine().FindObjectOfType<Keypad>(true);
}

void LettersPuzzleManager::FindBoards() {
  if (!boards.empty()) return;
  for (LettersPuzzleBoard* board : engine().FindObjectsOfType<LettersPuzzleBoard>(true)) boards.emplace_back(board);
}

int LettersPuzzleManager::FirstBoardOf(const std::string& roomName) const {
  for (int i = 0; i < static_cast<int>(boards.size()); ++i)
    if (boards[i] && boards[i]->roomName == roomName) return i;
  return -1;
}

void LettersPuzzleManager::DrawDigits() {
  if (presetDigits.size() == kDigits && presetOrder.size() == kDigits) {
    digits = presetDigits;
    rndOrder = presetOrder;
    presetDigits.clear();
    presetOrder.clear();
    return;
  }
  numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  digits.clear();
  // Erasing each pick keeps the digits distinct: index 3 gives 3 first, and the same index then
  // gives 4.
  for (int k = 0; k < kDigits; ++k) {
    // The first digit is drawn from index 1 on, so it is never 0 and the code has four digits.
    const int index = rng.Range(k == 0 ? 1 : 0, static_cast<int>(numbers.size()));
    digits.push_back(numbers[static_cast<size_t>(index)]);
    numbers.erase(numbers.begin() + index);
  }
  rndOrder = {0, 1, 2, 3};
  // Fisher-Yates from the end; the upper bound of Range is exclusive, so an entry may stay in
  // place.
  for (int n = static_cast<int>(rndOrder.size()); n >= 2; --n) std::swap(rndOrder[n - 1], rndOrder[rng.Range(0, n)]);
}

void LettersPuzzleManager::SetupPuzzle(const std::vector<std::string>& roomNames) {
  FindBoards();
  if (roomNames.size() < kDigits) {
    lb::Log::Error("Letters puzzle: " + std::to_string(roomNames.size()) + " room names, four are needed");
    return;
  }
  boardsIndexChosen.clear();
  // All boards are resolved before anything is drawn, so a missing one leaves no half-painted
  // code.
  for (int k = 0; k < kDigits; ++k) {
    const int board = FirstBoardOf(roomNames[static_cast<size_t>(k)]);
    if (board < 0) {
      lb::Log::Error("Letters puzzle: room " + roomNames[static_cast<size_t>(k)] + " has no board");
      boardsIndexChosen.clear();
      return;
    }
    boardsIndexChosen.push_back(board);
  }
  DrawDigits();
  for (int k = 0; k < kDigits; ++k) {
    const int digit = digits[static_cast<size_t>(k)];
    // With rndOrder {2, 0, 3, 1}, digit 0 goes to the third named room's board.
    boards[boardsIndexChosen[rndOrder[k]]]->ShowDigit(k, digit, materials[static_cast<size_t>(digit)]);
  }
  int code = 0;
  // Digits 7, 0, 3, 9 build up as 7, 70, 703, 7039.
  for (int d : digits) code = code * 10 + d;
  if (keyPad) keyPad->AccessCode = code;
}

std::string LettersPuzzleManager::CodeText() const {
  std::string text;
  for (int d : digits) text += static_cast<char>('0' + d);
  return text;
}
