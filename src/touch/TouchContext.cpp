/*
 * Reads the level's live state into a TouchSituation and turns that snapshot into two answers for
 * a button: is it up, and which icon does it carry. ReadTouchSituation follows the chain from game
 * manager to script manager to the interaction, switcher and inventory scripts, with PromptOf
 * naming what Use would do to the target. ButtonShown, IconFor and IconOf depend on their
 * arguments alone, so one snapshot gives the same buttons and icons however often they are asked.
 */
#include "touch/TouchContext.h"

#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "inventory/InventoryItem.h"
#include "platform/core/GameObject.h"
#include "scripts/ScriptManager.h"
#include "world/DynamicObject.h"
#include "world/DynamicObjectPlank.h"
#include "world/InteractManager.h"

bool ButtonShown(TouchButtonId id, const TouchSituation& s) {
  switch (id) {
    case TouchButtonId::Pause:
      return true;
    case TouchButtonId::QuickLeft:
      return s.quickLeft;
    case TouchButtonId::QuickRight:
      return s.quickRight;
    default:
      break;
  }
  // Pause and the two quick-time buttons are settled above this gate, so they can be up while the
  // game buttons are down; the cases below all need play.
  if (!s.playing) return false;
  switch (id) {
    case TouchButtonId::Use:
      return s.use != UsePrompt::None && !s.carrying;
    case TouchButtonId::Pickup:
      return s.itemInReach || s.carrying || s.examining;  // the same button lets go (puts back) again
    case TouchButtonId::Throw:
      return s.carrying;
    case TouchButtonId::Read:
      // A paper under the crosshair counts only with free hands, while one held up for a close
      // look keeps Read up whatever the ray hits.
      return (s.paper && !s.carrying) || s.examiningPaper;
    case TouchButtonId::Fire:
      return s.weapon || s.examining;  // held up for a close look, Fire turns it
    case TouchButtonId::Reload:
      return s.weapon;
    case TouchButtonId::Flashlight:
      return s.lightSource;
    case TouchButtonId::Inventory:
    case TouchButtonId::Crouch:
    case TouchButtonId::Sprint:
    case TouchButtonId::LeanLeft:
    case TouchButtonId::LeanRight:
      return true;
    default:
      return false;
  }
}

TouchIcon IconOf(UsePrompt prompt) {
  switch (prompt) {
    case UsePrompt::Open:
      return TouchIcon::Open;
    case UsePrompt::Unlock:
      return TouchIcon::Unlock;
    case UsePrompt::Hide:
      return TouchIcon::Hide;
    case UsePrompt::Remove:
      return TouchIcon::Remove;
    case UsePrompt::None:
    case UsePrompt::Use:
      break;
  }
  // None shares the ordinary Use icon, so a hidden Use button still has a valid picture.
  return ButtonIcon(TouchButtonId::Use);
}

TouchIcon IconFor(TouchButtonId id, const TouchSituation& s) {
  switch (id) {
    case TouchButtonId::Use:
      return IconOf(s.use);
    case TouchButtonId::Pickup:
      // With something in the hands the button lets go of it, so a paper that happens to be under
      // the crosshair doesn't change the icon.
      return s.paper && !s.carrying ? TouchIcon::Examine : ButtonIcon(id);
    case TouchButtonId::Count:
      return TouchIcon::None;
    default:
      return ButtonIcon(id);  // the others always show their own
  }
}

namespace {

// The order of the tests decides where several fit: a door whose first row shows the unlock text
// gives Unlock, not Open.
UsePrompt PromptOf(const InteractManager& interact, const lb::GameObject& target) {
  const std::string* row1 = interact.promptRow(1);
  // Loose objects and papers are taken with Pickup; their first row names that key.
  if (interact.RaycastTag == scene_tag::OnlyGrab || interact.RaycastTag == scene_tag::Paper) return UsePrompt::None;
  if (row1 && *row1 == interact.UnlockText) return UsePrompt::Unlock;
  if (target.GetComponent<DynamicObjectPlank>()) return UsePrompt::Remove;
  if (target.name() == scene_object::Locker) return UsePrompt::Hide;
  if (const DynamicObject* d = interact.dynamic.get(); d && d->dynamicType == Type_Dynamic::Door)
    return UsePrompt::Open;
  return UsePrompt::Use;
}

}  // namespace

TouchSituation ReadTouchSituation(const lb::GameObject* gameButtons, const lb::GameObject* quickLeft,
                                  const lb::GameObject* quickRight) {
  TouchSituation s;
  s.playing = gameButtons && gameButtons->activeInHierarchy();
  s.quickLeft = quickLeft && quickLeft->activeInHierarchy();
  s.quickRight = quickRight && quickRight->activeInHierarchy();
  const GameManagerInterface* gm = GameManagerInterface::instance;
  // Each early return keeps what was read so far and leaves the other fields at their defaults,
  // which hide the buttons that depend on them.
  if (!gm) return s;
  s.carrying = gm->isGrabbed;
  s.examining = gm->isExamining;
  s.examiningPaper = gm->isExaminingPaper;
  s.paused = gm->isPaused;
  const ScriptManager* scripts = gm->scriptManager.get();
  if (!scripts) return s;
  if (const auto* interact = scripts->bl_InteractManager.get()) {
    const lb::GameObject* target = interact->RaycastObject.get();
    // While an interaction is in use the target is passed over, so Use goes away and Pickup stays
    // only for a carried or examined thing.
    if (target && !interact->inUse) {
      s.use = PromptOf(*interact, *target);
      s.paper = interact->RaycastTag == scene_tag::Paper;
      // An inventory item or a Grab target can set this and a Use prompt together, and then both
      // buttons show.
      s.itemInReach = s.paper || interact->RaycastTag == scene_tag::OnlyGrab ||
                      interact->RaycastTag == scene_tag::Grab || target->GetComponent<InventoryItem>() != nullptr;
    }
  }
  if (const auto* switcher = scripts->bl_ItemSwitcher.get()) {
    s.weapon = switcher->weaponItem >= 0 && switcher->currentItem == kHeldWeapon;
    // The switcher names its light from the start; the button waits until that light is carried.
    const auto* inventory = gm->inventoryScript.get();
    // An index of -1 means no light; without an inventory script to ask, the switcher's light
    // counts as carried.
    s.lightSource = switcher->currentLightObject != -1 &&
                    (!inventory || inventory->CheckSWIDInventory(switcher->currentLightObject));
  }
  return s;
}
