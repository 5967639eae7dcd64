#pragma once
// Messages of the screens and their helpers: fades, tips, tutorial, menu character, tab buttons.
#include "platform/core/MessageDef.h"

namespace ui_msg {
LB_MESSAGE(FadeIn, void);
LB_MESSAGE(FadeOut, void);
LB_MESSAGE(FadeBlink, float);  // seconds
LB_MESSAGE(FadeInPanel, void);
LB_MESSAGE(FadeOutPanel, void);
LB_MESSAGE(ChangeTip, void);
LB_MESSAGE(ResetInvoke, void);
LB_MESSAGE(Onclick, void);
LB_MESSAGE(LeftArrow, void);
LB_MESSAGE(RightArrow, void);
LB_MESSAGE(TriggerBow, void);
LB_MESSAGE(TriggerIdle, void);
LB_MESSAGE(TriggerRun, void);
LB_MESSAGE(TriggerWalk, void);
LB_MESSAGE(Unhold, void);
}  // namespace ui_msg
