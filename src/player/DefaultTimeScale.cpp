/*
 * Awake sets the engine's time scale to 1, whatever it was before.
 */
#include "player/DefaultTimeScale.h"

#include "platform/core/Engine.h"

void DefaultTimeScale::Awake() { engine().time().timeScale = 1.0f; }
