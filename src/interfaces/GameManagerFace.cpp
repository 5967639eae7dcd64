/*
 * Gives the static instance pointer its single definition, initially null.
 */
#include "interfaces/GameManagerFace.h"

GameManagerFace* GameManagerFace::instance = nullptr;
