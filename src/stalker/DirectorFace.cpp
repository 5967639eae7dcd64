/*
 * Holds the shared director pointer, null until a director sets it.
 */
#include "stalker/DirectorFace.h"

DirectorFace* DirectorFace::instance = nullptr;
