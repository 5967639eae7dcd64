#pragma once
// Which touch buttons the player needs right now, and what the Use button would do. The game's
// state is boiled down into a TouchSituation once per frame (ReadTouchSituation), and pure rules
// turn it into shown buttons and icons, so the rules are tested without a level.
#include "touch/TouchIcons.h"
#include "touch/TouchLayout.h"

namespace lb {
class GameObject;
}

// What releasing Use would do to the object under the crosshair.
enum class UsePrompt { None, Use, Open, Unlock, Hide, Remove };

struct TouchSituation {
  bool playing = false;                        // the game buttons are up: no pause, tutorial, quick-time event or death
  bool paused = false;                         // the pause menu is open (the stick goes too)
  UsePrompt use = UsePrompt::None;             // None without an interaction target
  bool itemInReach = false;                    // a pickup, a paper or a loose object under the crosshair
  bool paper = false;                          // a paper under the crosshair
  bool carrying = false;                       // a loose object held in the hands
  bool examining = false;                      // a thing held up for a close look (Fire turns it)
  bool examiningPaper = false;                 // that thing is a paper (Read opens it)
  bool weapon = false;                         // the weapon is out
  bool lightSource = false;                    // a flashlight, lantern or candle is the current light
  bool quickLeft = false, quickRight = false;  // the stab escape asks for this side now
};

bool ButtonShown(TouchButtonId id, const TouchSituation& s);
TouchIcon IconFor(TouchButtonId id, const TouchSituation& s);
TouchIcon IconOf(UsePrompt prompt);

// Reads the level: the interaction ray's target and prompt, the drag, the held items and the game
// buttons' and quick-time buttons' objects (`gameButtons` and the two quick-time objects are the
// game manager's: it shows and hides them). Safe with any of them missing.
TouchSituation ReadTouchSituation(const lb::GameObject* gameButtons, const lb::GameObject* quickLeft,
                                  const lb::GameObject* quickRight);
