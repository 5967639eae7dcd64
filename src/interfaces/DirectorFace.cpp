/*
 * Gives the static instance pointer its storage, null at program start.
 */
#include "interfaces/DirectorFace.h"

DirectorFace* DirectorFace::instance = nullptr;
