/*
 * Runs the use, locking and clip events of doors, drawers and levers worked by animation. A use
 * goes through LockedCheck, then the lock, Hold and distance guards, and ends in Toggle, which
 * starts a clip, flips isOpened and passes the use to the attached leaf. isLocked decides at run
 * time while the saved useType carries the lock across a load, with Start and Update keeping the
 * two in step. Events fired by the clips finish the job: they switch the obstacle's carving, play
 * the closing sound and report to the stalker.
 */
#include "world/DynamicObject.h"

#include <cmath>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/VelmoraMessages.h"
#include "interfaces/WorldMessages.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "world/VelmoraProximity.h"
#include "world/WorldSounds.h"

void DynamicObject::Reflect(lb::ComponentTypeBuilder<DynamicObject>& b) {
  b.Field("dynamicType", &DynamicObject::dynamicType);
  b.SaveField("useType", &DynamicObject::useType);
  b.Field("interactType", &DynamicObject::interactType);
  b.Field("keyType", &DynamicObject::keyType);
  b.Field("useAnim", &DynamicObject::useAnim);
  b.Field("useAnim2", &DynamicObject::useAnim2);
  b.Field("backUseAnim", &DynamicObject::backUseAnim);
  b.Field("backUseAnim2", &DynamicObject::backUseAnim2);
  b.Field("lockedAnim", &DynamicObject::lockedAnim);
  b.Field("keyID", &DynamicObject::keyID);
  b.Field("customText", &DynamicObject::customText);
  b.Field("useJammedPlanks", &DynamicObject::useJammedPlanks);
  b.Field("Open", &DynamicObject::Open);
  b.Field("Close", &DynamicObject::Close);
  b.Field("LockedTry", &DynamicObject::LockedTry);
  b.Field("UnlockSound", &DynamicObject::UnlockSound);
  b.Field("LeverUpSound", &DynamicObject::LeverUpSound);
  b.Field("m_Volume", &DynamicObject::m_Volume);
  b.SaveField("isOpened", &DynamicObject::isOpened);
  b.SaveField("isLocked", &DynamicObject::isLocked);
  b.SaveField("Angle", &DynamicObject::Angle);
  b.SaveField("isUp", &DynamicObject::isUp);
  b.SaveField("Hold", &DynamicObject::Hold);
  b.Field("lockOnUp", &DynamicObject::lockOnUp);
  b.Message(world_msg::UseObject, &DynamicObject::UseObject);
  b.Message(world_msg::VelmoraUseObject, &DynamicObject::VelmoraUseObject);
  b.Message(world_msg::DoorOpenEvent, &DynamicObject::DoorOpenEvent);
  b.Message(world_msg::DoorCloseEvent, &DynamicObject::DoorCloseEvent);
  b.Message(world_msg::SlamOpenDoorEvent, &DynamicObject::SlamOpenDoorEvent);
  b.Message(world_msg::UnlockDoor, &DynamicObject::UnlockDoor);
}

// Goes by name, case-sensitively, and not by dynamicType: a leaf named "locker" fails this even
// when its type is Door, so it gets no carving, no stalker alert and no enraged guard.
bool DynamicObject::IsDoor() const { return gameObject().name().find("door") != std::string::npos; }

// fmod keeps the sign of its argument, so a yaw of -90 is lifted to 270, while 450 comes out as
// 90. Toggle's test against 269 needs this range.
float DynamicObject::LocalYaw() const {
  const float yaw = std::fmod(transform().localEulerAngles().y, 360.0f);
  return yaw < 0.0f ? yaw + 360.0f : yaw;
}

void DynamicObject::Start() {
  if (!m_Animation) m_Animation = gameObject().GetComponent<lb::Animation>();
  if (interactType == Type_Interact::Mouse) MouseStart();
  if (dynamicType == Type_Dynamic::Door) {
    // Anything but Normal starts locked. The lock is worked out from useType, which is why Update
    // writes Normal back once the object is unlocked.
    isLocked = useType != Type_Use::Normal;
    if (!obstacle) obstacle = gameObject().GetComponent<lb::NavMeshObstacle>();
  } else if (dynamicType == Type_Dynamic::Drawer) {
    isLocked = useType != Type_Use::Normal;
  } else if (dynamicType == Type_Dynamic::Lever) {
    isLocked = false;
  }
  lb::Engine& e = engine();
  openClip_ = world_sounds::Find(e, Open);
  closeClip_ = world_sounds::Find(e, Close);
  lockedTryClip_ = world_sounds::Find(e, LockedTry);
  unlockClip_ = world_sounds::Find(e, UnlockSound);
  leverUpClip_ = world_sounds::Find(e, LeverUpSound);
  if (GameManagerInterface::instance) inventory = GameManagerInterface::instance->inventoryScript.get();
  // An open door stands in the way where it stands: it carves from the start.
  if (IsDoor() && isOpened) SetCarving(true);
}

void DynamicObject::Update() {
  if (interactType == Type_Interact::Mouse) {
    MouseUpdate();
    return;
  }
  if (dynamicType == Type_Dynamic::Lever) {
    // A lever restored up from a save raises its up event once (unless the save suppressed it).
    if (isUp && !isInvoked && !isOpened) {
      if (!loadDisabled) StartCoroutine(LeverEventRoutine());
      isOpened = true;
    }
    return;
  }
  if (dynamicType != Type_Dynamic::Door && dynamicType != Type_Dynamic::Drawer) return;
  if (!isLocked) useType = Type_Use::Normal;  // an unlocked object stays unlocked for the save
  if (dynamicType != Type_Dynamic::Door) return;
  // The world yaw changes only when the leaf (or what holds it) moves: worked out again then.
  if (const unsigned version = transform().version(); !yawKnown_ || version != yawVersion_) {
    yaw_ = transform().eulerAngles().y;
    yawVersion_ = version;
    yawKnown_ = true;
  }
  Angle = yaw_;
  if (useJammedPlanks && GetLockStatus()) DropKnockedOffPlanks();
}

// A plank counts as gone when its reference is empty or its body is no longer kinematic, which is
// what DynamicObjectPlank::UseObject makes it. With three planks, knocking off two leaves one and
// the door stays locked; the third empties the list and unlocks it. A list that is empty from the
// beginning unlocks at the first check.
void DynamicObject::DropKnockedOffPlanks() {
  std::erase_if(Planks, [](const lb::Ref<lb::Rigidbody>& plank) { return !plank || !plank->isKinematic; });
  if (Planks.empty()) isLocked = false;
}

// ---------------------------------------------------------------- use

void DynamicObject::LockedCheck(bool otherWay) {
  // onceUnlock covers the delay between the key and UnlockRoutine: isLocked is still true then,
  // and a second use must not spend a key or start the routine again.
  if (!CanLockType() || !isLocked || onceUnlock) return;
  FoundLocked = true;
  if (!CheckHasKey()) {
    if (lockedTryClip_) PlaySound(lockedTryClip_);
    if (!AnimationBusy()) PlayClip(lockedAnim, 1.0f);
  }
  TryUnlock(otherWay);
}

bool DynamicObject::AnimationBusy() const { return m_Animation && m_Animation->isPlaying(); }

void DynamicObject::UseObject(bool otherWay) {
  LockedCheck(otherWay);
  const bool movable =
      dynamicType == Type_Dynamic::Door || dynamicType == Type_Dynamic::Drawer || dynamicType == Type_Dynamic::Lever;
  if (interactType != Type_Interact::Animation || isLocked || !movable) return;
  if (!AnimationBusy()) {
    if (Hold) return;
    // The distance guards come before SetCarving and Toggle, so a refused use leaves the door as
    // it was.
    const float distance = stalker_proximity::PlayerDistance(engine());
    if (IsLocker() && isOpened && distance < kLockerCloseGuard) return;
    if (IsDoor()) {
      if (distance < kEnragedDoorGuard && stalker_proximity::IsMoodEnraged()) return;
      SetCarving(false);
    }
    Toggle(otherWay, 1.0f, false);
    AlertIfNear();
  }
  if (!Hold && dynamicType == Type_Dynamic::Lever) {
    StartCoroutine(LeverEventRoutine());
    Hold = lockOnUp;
  }
}

// Follows the same steps as UseObject, but takes only type Door and has no distance guards, since
// those hold back the player alone. The byStalker flag it gives Toggle marks an opening as a slam
// and sends the attached leaf through this method too.
void DynamicObject::VelmoraUseObject(bool otherWay) {
  LockedCheck(otherWay);
  if (interactType != Type_Interact::Animation || isLocked || dynamicType != Type_Dynamic::Door) return;
  if (AnimationBusy() || Hold) return;
  if (IsDoor()) SetCarving(false);
  Toggle(otherWay, kVelmoraClipSpeed, true);
  AlertIfNear();
}

// isOpened flips as the clip starts, not when it ends, and does so even if no clip is set. The
// clip must start before the other leaf is called: when two leaves name each other, AnimationBusy
// is what turns the call back away.
void DynamicObject::Toggle(bool otherWay, float clipSpeed, bool byStalker) {
  if (isOpened) {
    // The yaw tells which way the leaf was opened, and so which clip brings it back: at 270 (that
    // is, -90) backUseAnim plays, at 90 backUseAnim2. A name with "switch" takes backUseAnim at
    // any yaw, and a locker's takes backUseAnim2.
    const bool firstClose = (LocalYaw() > 269.0f || gameObject().name().find("switch") != std::string::npos) &&
                            gameObject().name().find(scene_object::Locker) == std::string::npos;
    PlayClip(firstClose ? backUseAnim : backUseAnim2, clipSpeed);
    if (!byStalker && dynamicType == Type_Dynamic::Drawer) PlaySound(closeClip_);
    if (!byStalker && dynamicType == Type_Dynamic::Lever) StartCoroutine(LeverSoundRoutine());
    isOpened = false;
    if (attachedDoor) byStalker ? attachedDoor->VelmoraUseObject(false) : attachedDoor->UseObject(false);
  } else {
    if (byStalker) isVelmoraSlam = true;
    PlayClip(otherWay ? useAnim2 : useAnim, clipSpeed);
    PlaySound(openClip_);
    if (!byStalker && dynamicType == Type_Dynamic::Lever) StartCoroutine(LeverSoundRoutine());
    isOpened = true;
    // The other leaf gets the opposite direction, so useAnim here goes with useAnim2 there.
    if (attachedDoor) byStalker ? attachedDoor->VelmoraUseObject(!otherWay) : attachedDoor->UseObject(!otherWay);
  }
}

void DynamicObject::PlayClip(const std::string& clip, float speed) {
  if (!m_Animation || clip.empty()) return;
  // Set on every play because both users share the clip's state: after her swing at 2.0 the
  // player's next use has to put 1.0 back.
  if (lb::AnimationState* state = m_Animation->GetState(clip)) state->speed = speed;
  m_Animation->Play(clip);
}

void DynamicObject::PlaySound(const lb::AudioClipPtr& clip) const {
  world_sounds::PlayAt(engine(), clip, transform().position(), m_Volume);
}

void DynamicObject::SetCarving(bool carve) const {
  if (!obstacle) return;
  obstacle->carveOnlyStationary = carve;
  obstacle->carving = carve;
}

void DynamicObject::AlertIfNear() const {
  if (IsDoor() && stalker_proximity::PlayerDistance(engine()) < kAlertDistance)
    stalker_proximity::Tell(stalker_msg::AlertToPlayerPosition, false);
}

// ---------------------------------------------------------------- locks

bool DynamicObject::CheckHasKey() const {
  if (keyType == Type_Key::Script) return hasKey;
  return inventory && inventory->CheckItemIDInventory(keyID);
}

// A Script key rests on the hasKey flag alone and is not used up; an inventory key is removed and
// leaves hasKey set in its place. Both paths set onceUnlock, and the lock itself opens later, in
// UnlockRoutine.
void DynamicObject::TryUnlock(bool otherWay) {
  if (keyType == Type_Key::Script) {
    if (!hasKey) return;
    PlaySound(unlockClip_);
    StartCoroutine(UnlockRoutine(otherWay));
    onceUnlock = true;
    return;
  }
  if (!inventory) {
    lb::Log::Error("Inventory script is not set!");
    return;
  }
  if (keyID == -1 || !inventory->CheckItemIDInventory(keyID)) return;
  hasKey = true;
  PlaySound(unlockClip_);
  StartCoroutine(UnlockRoutine(otherWay));
  inventory->RemoveItem(keyID);
  onceUnlock = true;
  if (PlayerInterface* player = PlayerInterface::Find(engine())) player->RemoveKeyFromHand();
}

// Only takes the lock off: unlike UnlockRoutine it neither swings the door nor touches the room's
// flag. A second call does nothing, not even the sound.
void DynamicObject::UnlockDoor() {
  if (!isLocked) return;
  PlaySound(unlockClip_);
  isLocked = false;
}

lb::Routine DynamicObject::UnlockRoutine(bool otherWay) {
  co_await lb::WaitForSeconds{kUnlockDelay};
  // Must be cleared before UseObject below, which refuses a locked object.
  isLocked = false;
  if (auto* marker = gameObject().GetComponent<AIInteractibleObject>(); marker && marker->room)
    marker->room->isLockedRoom = false;
  if (stalker_proximity::IsHidingFromPlayer()) stalker_proximity::Tell(stalker_msg::AlertToPlayerPosition, true);
  UseObject(otherWay);
}

// ---------------------------------------------------------------- drawer carry

void DynamicObject::OnCollisionEnter(const lb::Collision& collision) {
  if (dynamicType != Type_Dynamic::Drawer || !collision.rigidbody()) return;
  lb::GameObject& body = collision.rigidbody()->gameObject();
  // A repeated contact by the carried body must stop here: by now its parent is this drawer, and
  // storing that would lose the parent to give back on exit.
  if (collisionObject.get() == &body) return;
  collisionObject = &body;
  const lb::Transform* parent = body.transform().parent();
  oldCollisionObjectParent = parent ? &parent->gameObject() : nullptr;
  body.transform().SetParent(&transform(), true);
}

void DynamicObject::OnCollisionExit(const lb::Collision& collision) {
  if (dynamicType != Type_Dynamic::Drawer || !collision.rigidbody()) return;
  lb::GameObject& body = collision.rigidbody()->gameObject();
  if (collisionObject.get() != &body) return;
  lb::GameObject* parent = oldCollisionObjectParent.get();
  body.transform().SetParent(parent ? &parent->transform() : nullptr, true);
  collisionObject = nullptr;
  oldCollisionObjectParent = nullptr;
}

// ---------------------------------------------------------------- clip events

void DynamicObject::DoorOpenEvent() {
  if (!IsDoor()) return;
  stalker_proximity::Tell(stalker_msg::TriggerDoorOpenCloseEvent);
  SetCarving(true);
  // The slam mark is used up here, so a clip has to fire SlamOpenDoorEvent before this event for
  // the slam to count.
  isVelmoraSlam = false;
}

void DynamicObject::DoorCloseEvent() {
  PlaySound(closeClip_);
  if (!IsDoor()) return;
  SetCarving(false);
  stalker_proximity::Tell(stalker_msg::TriggerDoorOpenCloseEvent);
}

void DynamicObject::SlamOpenDoorEvent() {
  if (isVelmoraSlam) stalker_proximity::Tell(stalker_msg::SlamOnPlayerFace);
}
