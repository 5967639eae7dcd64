// Built only by the layering check: the building model reaching up into the player must not
// compile, because the player's headers are not in the building model's include scope.
#include "player/PlayerController.h"
#include "building/AIRoom.h"

int WrongWayProbe() { return sizeof(PlayerController) + sizeof(AIRoom); }
