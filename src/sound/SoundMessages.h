#pragma once
// Messages the sound manager answers, for callers that reach it by name (animation events, timed
// invocation) rather than through SoundManager::instance.
#include "platform/core/MessageDef.h"

namespace sound_msg {
LB_MESSAGE(PlayRandomAIDetectedSound, void);
LB_MESSAGE(PlaySneakAttackSound, void);
LB_MESSAGE(PlayRandomStab, void);
LB_MESSAGE(PlaySlice, void);
LB_MESSAGE(PlayPowerSwitch, void);
LB_MESSAGE(PlayJumpScare, void);
LB_MESSAGE(PlayWordsBackGround, int);  // index into the murmur clips
LB_MESSAGE(PlayDoorSlam, void);
}  // namespace sound_msg
