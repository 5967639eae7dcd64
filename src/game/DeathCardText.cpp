/*
 * Composes the death card's line, its tip and the escape prompt from phrases looked up by key,
 * each with its English wording beside it. DeathCardLine and DeathCardTip test the cause first and
 * then switch on how she found the player, ending in a general phrase when that is unknown. The
 * helpers above them word the place and the count that go into the sentences. Nothing is stored
 * here, so each call depends only on its arguments and the language tables.
 */
#include "game/DeathCardText.h"

#include "localization/LanguageManager.h"

namespace {

constexpr auto Fill = &LanguageManager::Fill;

// The hall flag is tested first because the place then holds a hall's name: "B" reads as "hall B".
// Two rooms have phrases of their own that fit inside a sentence; the others use their room sign.
std::string Place(const DeathCardFacts& facts) {
  if (facts.placeIsHall) return Fill(LanguageManager::Text("card.place_hall", "hall {name}"), "name", facts.place);
  if (facts.place == "Storage") return LanguageManager::Text("card.place_storage", "the storage room");
  if (facts.place == "StaffRoom") return LanguageManager::Text("card.place_staff_room", "the staff room");
  return LanguageManager::RoomSign(facts.place);
}

// One to three have their own words, and other numbers, zero included, use the counted form: 5
// gives "5 times".
std::string Times(int n) {
  switch (n) {
    case 1:
      return LanguageManager::Text("card.times_1", "once");
    case 2:
      return LanguageManager::Text("card.times_2", "twice");
    case 3:
      return LanguageManager::Text("card.times_3", "three times");
    default:
      return Fill(LanguageManager::Text("card.times_n", "{n} times"), "n", std::to_string(n));
  }
}

// The phrase under the key needs a {place} marker in each language, or the room is lost from the
// sentence.
std::string WithPlace(const char* key, const char* english, const DeathCardFacts& facts) {
  return Fill(LanguageManager::Text(key, english), "place", Place(facts));
}

}  // namespace

std::string DeathCardLine(const DeathCardFacts& facts, std::string_view cause) {
  using How = DeathCardFacts::How;
  // These causes win over the facts, which may still describe an earlier encounter with her.
  if (cause == "fall") return LanguageManager::Text("card.fall", "The fall killed you, not her");
  if (cause == "console") return LanguageManager::Text("card.console", "Killed from the console");
  // Without a place, a sentence ending in "in {place}" would break off, so most cases have a
  // second phrase under an "_any" key.
  const bool place = !facts.place.empty();
  switch (facts.how) {
    case How::HeardRun:
      return place ? WithPlace("card.heard_run", "She heard you run in {place}", facts)
                   : LanguageManager::Text("card.heard_run_any", "She heard you run");
    case How::HeardDoor:
      return place ? WithPlace("card.heard_door", "She heard the door you used in {place}", facts)
                   : LanguageManager::Text("card.heard_door_any", "She heard the door you used");
    case How::SawFromRoom:
      return WithPlace("card.saw_from_room", "She saw you from the door of {place}", facts);
    case How::Saw:
      return place ? WithPlace("card.saw", "She saw you in {place}", facts)
                   : LanguageManager::Text("card.saw_any", "She saw you");
    case How::CheckedLocker:
      // Times supplies the ending: 2 gives "She checked the locker you hid in twice".
      return Fill(LanguageManager::Text("card.locker", "She checked the locker you hid in {times}"), "times",
                  Times(facts.times));
    case How::WaitingInDark:
      return place ? WithPlace("card.dark", "She was waiting in the dark, in {place}", facts)
                   : LanguageManager::Text("card.dark_any", "She was waiting in the dark");
    case How::KeyInHand:
      return LanguageManager::Text("card.key_in_hand", "She saw the key you took in hand next to her");
    // Leaves the switch for the general phrase below. With no default label, compilers can warn
    // when a new How value lacks a case.
    case How::Unknown:
      break;
  }
  return place ? WithPlace("card.found", "She found you in {place}", facts)
               : LanguageManager::Text("card.found_any", "She found you");
}

std::string DeathCardTip(const DeathCardFacts& facts, std::string_view cause) {
  using How = DeathCardFacts::How;
  if (cause == "fall" || cause == "console") return {};
  switch (facts.how) {
    case How::HeardRun:
      return LanguageManager::Text("card.tip.run", "Walk when she is near: she hears you run");
    case How::HeardDoor:
      return LanguageManager::Text("card.tip.door", "Doors are loud: use them when she is far away");
    case How::SawFromRoom:
    case How::Saw:
      return LanguageManager::Text("card.tip.saw", "Keep out of her sight: wait behind a corner until she has passed");
    case How::CheckedLocker:
      return LanguageManager::Text("card.tip.locker", "Change lockers: she remembers where you hid");
    case How::WaitingInDark:
      return LanguageManager::Text("card.tip.dark", "Light a dark room before you walk into it");
    case How::KeyInHand:
      return LanguageManager::Text("card.tip.key", "Take a key in hand only when she cannot see you");
    case How::Unknown:
      break;
  }
  return LanguageManager::Text("card.tip.found", "Listen for her steps and hide before she sees you");
}

std::string QuickTimePrompt(std::string_view leftKeys, std::string_view rightKeys, bool hold) {
  // The held form names one side only, so rightKeys is ignored.
  if (hold) return Fill(LanguageManager::Text("qte.hold", "Break free: hold {left}"), "left", leftKeys);
  return Fill(
      Fill(LanguageManager::Text("qte.mash", "Break free: tap {left}, then {right}, in turn"), "left", leftKeys),
      "right", rightKeys);
}
