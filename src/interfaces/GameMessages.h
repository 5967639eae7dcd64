#pragma once
// Messages the game manager answers (on the object "GAMEMANAGER"): flow, screens and the
// heads-up display. Screen buttons and timed steps reach it through these names.
#include <string>

#include "platform/core/MessageDef.h"

namespace game_msg {
LB_MESSAGE(StartTimer, void);
LB_MESSAGE(StopTimer, void);
LB_MESSAGE(StartQuickTimeEvents, void);
LB_MESSAGE(ExitGame, void);
LB_MESSAGE(Unpause, void);
LB_MESSAGE(UIPreventOverlap, bool);
LB_MESSAGE(MouseLookState, bool);
LB_MESSAGE(ShowCursor, bool);
LB_MESSAGE(ShowDeadPanel, void);
LB_MESSAGE(ShowCompletePanel, void);
LB_MESSAGE(ChangeScene, std::string);    // scene name
LB_MESSAGE(LoadNextScene, std::string);  // scene name
LB_MESSAGE(Retry, void);
LB_MESSAGE(ShowHint, std::string);
LB_MESSAGE(ShowExamineText, std::string);
LB_MESSAGE(HideHint, void);
LB_MESSAGE(AddPickupMessage, std::string);  // item name
LB_MESSAGE(AddMessage, std::string);
LB_MESSAGE(WarningMessage, std::string);
LB_MESSAGE(ShowInteractInfo, std::string);
LB_MESSAGE(ShowGrabSprites, void);
LB_MESSAGE(DisableValveSlider, void);
LB_MESSAGE(ShowSaveNotification, float);  // seconds of real time the notice is held
}  // namespace game_msg
