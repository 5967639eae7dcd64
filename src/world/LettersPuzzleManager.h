#pragma once
// The keypad code of one game, painted digit by digit on the boards of four rooms. SetupPuzzle
// (called once by the key director with the locked rooms' names) draws four different digits,
// the first never 0, shuffles which board shows which digit, paints digit k into slot k of its
// board and gives the keypad the code.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "world/LettersPuzzleGlyphs.h"

class Keypad;
class LettersPuzzleBoard;

class LettersPuzzleManager : public lb::Component {
  LB_COMPONENT(LettersPuzzleManager)

 public:
  static constexpr int kDigits = 4;

  std::array<letters_glyphs::ChalkDigit, 10> materials;  // entry d shows digit d; made at creation
  std::vector<lb::Ref<LettersPuzzleBoard>> boards;       // every board; found at creation
  lb::Ref<Keypad> keyPad;
  std::vector<int> boardsIndexChosen;  // the boards used, in the order of the room names received
  std::vector<int> numbers;            // the digits still free
  std::vector<int> rndOrder;           // 0..3 shuffled: digit k goes to board rndOrder[k]
  std::vector<int> digits;             // the code's digits in order (empty before the set-up)
  // A loaded save's code to paint instead of drawing one (digits in order, and which board shows
  // each): used once by the next set-up when they form a valid code, then cleared.
  std::vector<int> presetDigits, presetOrder;
  // Seeded from the engine's shared generator at creation, so a seeded run repeats its code.
  lb::Random rng;

  void Awake() override;

  // Uses the first four names; a name with no board logs an error and leaves the puzzle unset.
  void SetupPuzzle(const std::vector<std::string>& roomNames);
  // The code as its four digits, "" before the set-up.
  std::string CodeText() const;

  static void Reflect(lb::ComponentTypeBuilder<LettersPuzzleManager>& b);

 private:
  void FindBoards();
  int FirstBoardOf(const std::string& roomName) const;
  void DrawDigits();
};
