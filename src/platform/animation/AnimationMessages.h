#pragma once
// Messages the animation services send to the components of an animated object.
#include "platform/core/MessageDef.h"

namespace lb::animation_msg {
// Each frame an Animator steps: a handler takes over root motion.
LB_MESSAGE(OnAnimatorMove, void);
}  // namespace lb::animation_msg
