#pragma once
// Messages of the config and save side.
#include "platform/core/MessageDef.h"

namespace persistence_msg {
LB_MESSAGE(ShowSpinner, float);  // seconds the saving spinner stays
LB_MESSAGE(SaveNextSceneData, void);
}  // namespace persistence_msg
