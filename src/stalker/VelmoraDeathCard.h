#pragma once
// How she found the player, read from her transition record for the death screen's one line: the
// change that began her final hunt (out of her search, her count or an errand), what she had
// sensed then and where the two of them stood decide the line. The death screen words it in the
// player's language.
#include <string>

class VelmoraController;

struct DeathCardFacts {
  enum class How {
    Unknown,        // nothing in the record explains it
    HeardRun,       // she heard him run
    HeardDoor,      // she heard a door he used
    SawFromRoom,    // she saw him from the doorway of a room (place: her room)
    Saw,            // she saw him (place: where he was)
    CheckedLocker,  // she checked the locker he hid in (times: how often he hid in that room)
    WaitingInDark,  // she lurked in the dark (place: her room)
    KeyInHand,      // he took a key in hand right next to her
  };
  How how = How::Unknown;
  std::string place;  // a room's name or a hall's label; empty when unknown
  bool placeIsHall = false;
  int times = 0;
};

DeathCardFacts ReadDeathCard(const VelmoraController& she);
