/*
 * Defines the shared manager pointer once; it is null before a manager is created.
 */
#include "interfaces/GameManagerInterface.h"

GameManagerInterface* GameManagerInterface::instance = nullptr;
