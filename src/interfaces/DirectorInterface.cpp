/*
 * Defines the shared director pointer once; it is null before a director starts.
 */
#include "interfaces/DirectorInterface.h"

DirectorInterface* DirectorInterface::instance = nullptr;
