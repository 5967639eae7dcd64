#pragma once
// The words of the death screen's card and of the stab escape's prompt, in the language in force
// (keys "card.*" and "qte.*" of the language tables; English when a table lacks one).
#include <string>
#include <string_view>

#include "stalker/VelmoraDeathCard.h"

// One line a player can learn from. `cause` is the game manager's deathCause: a fall is told as
// such whatever she did; otherwise the facts from her record speak.
std::string DeathCardLine(const DeathCardFacts& facts, std::string_view cause);

// One thing to do differently, drawn from the same facts ("Walk when she is near: she hears you
// run"); empty for a death she had no part in (a fall, the console).
std::string DeathCardTip(const DeathCardFacts& facts, std::string_view cause);

// "Break free: tap A / LeftArrow, then D / RightArrow, in turn" (or the held form).
std::string QuickTimePrompt(std::string_view leftKeys, std::string_view rightKeys, bool hold);
