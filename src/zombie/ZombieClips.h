#pragma once
// The zombie's clips as transform curves on its named skeleton (Hips, Hips/Spine/Chest,
// .../Neck/Head, the arms under Chest, the legs under Hips): a dragging walk, a lurching run, an
// idle sway, a two-armed claw whose hit calls AttackPlayer, a hit flinch and a death buckle.
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace zombie_clips {

// Every clip, built once and shared by every zombie.
const std::vector<lb::AnimationClipPtr>& All();

}  // namespace zombie_clips
