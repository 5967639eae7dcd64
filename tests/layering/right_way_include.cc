// Built only by the layering check, beside its wrong-way twin: the same library reaching down
// (the building model into the engine) compiles, so the twin fails for its include alone.
#include "platform/core/GameObject.h"
#include "building/AIRoom.h"

int RightWayProbe() { return sizeof(AIRoom) + sizeof(lb::GameObject); }
