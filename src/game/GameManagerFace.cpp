/*
 * Gives storage to the shared manager pointer, null until set.
 */
#include "game/GameManagerFace.h"

GameManagerFace* GameManagerFace::instance = nullptr;
