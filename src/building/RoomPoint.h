#pragma once
// Marks a spot in the scene; no data and no behaviour.
#include "platform/core/Component.h"

class RoomPoint : public lb::Component {
  LB_COMPONENT(RoomPoint)
};
