/*
 * Finds what the player looks at, shows its crosshair and prompts, and carries out the
 * interaction. Each Update handles the Use button first, then casts a ray from the middle of the
 * view, and last draws the crosshair. RaycastObject and `dynamic` carry the target from one
 * frame's cast to the next frame's button check. On a release, Interact shows the object's
 * message, lets the inventory accept or refuse it, and then sends it UseObject through Pickup. The
 * prompt rows and the state dump read the same stored choice, so the dump reports what was put on
 * screen.
 */
#include "world/InteractManager.h"

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/Item.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/WorldMessages.h"
#include "inventory/InventoryItem.h"
#include "localization/KeyNames.h"
#include "localization/LanguageManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Resources.h"
#include "scripts/ScriptManager.h"
#include "world/CrosshairReticle.h"
#include "world/DynamicNode.h"
#include "world/DynamicObject.h"
#include "world/DynamicObjectPlank.h"
#include "world/KeyNameTag.h"
#include "world/Message.h"
#include "world/UIFloatingItem.h"
#include "world/UIObjectInfo.h"

void InteractManager::Reflect(lb::ComponentTypeBuilder<InteractManager>& b) {
  b.Field("RayLength", &InteractManager::RayLength);
  b.Field("InteractLayer", &InteractManager::InteractLayer);
  b.Field("defaultCrosshair", &InteractManager::defaultCrosshair);
  b.Field("interactCrosshair", &InteractManager::interactCrosshair);
  b.Field("crosshairSize", &InteractManager::crosshairSize);
  b.Field("interactSize", &InteractManager::interactSize);
  b.Field("UseText", &InteractManager::UseText);
  b.Field("UnlockText", &InteractManager::UnlockText);
  b.Field("GrabText", &InteractManager::GrabText);
  b.Field("ExamineText", &InteractManager::ExamineText);
  b.Field("RemoveText", &InteractManager::RemoveText);
  b.Message(world_msg::SetInteractionInUse, &InteractManager::SetInteractionInUse);
}

void InteractManager::Awake() {
  // Registered in Awake so that components looking for this manager in their own Start find it.
  if (auto* scripts = gameObject().GetComponent<ScriptManager>()) scripts->bl_InteractManager = this;
  engine().SetStateReporter(
      "interaction", [this] { return DumpState(); }, this);
}

void InteractManager::OnDestroy() { engine().RemoveStateReporter("interaction"); }

void InteractManager::Start() {
  if (auto* scripts = gameObject().GetComponent<ScriptManager>()) {
    inputController_ = scripts->m_InputController;
  }
  gameManager_ = GameManagerInterface::instance;
  // ChooseReticle overwrites the live crosshair values, so the configured ones are kept here for
  // ResetCrosshair. This has to come before the first Update.
  default_interactSize = interactSize;
  default_crosshairSize = crosshairSize;
  default_interactCrosshair = interactCrosshair;
  if (gameManager_) CrosshairUI = gameManager_->Crosshair;
  LoadCrosshairSprites();
  playerCam = lb::Camera::main(engine());
  interactLayer_ = lb::Layers::NameToLayer(InteractLayer);
  RaycastObject = nullptr;
  dynamic = nullptr;
}

void InteractManager::Update() {
  // Read on every update, so a rebound key shows in the prompts without a restart.
  if (inputController_) {
    UseKey = inputController_->GetInput(binding::Use);
    PickupKey = inputController_->GetInput(binding::Pickup);
  }
  UseButton();
  CastRay();
  if (!correctLayer) {
    useTexture = false;
    RaycastTag.clear();
    RaycastObject = nullptr;
    dynamic = nullptr;
    ResetCrosshair();
  }
  // Also covers a target reference that became empty by itself: CastRay lowers correctLayer only
  // while RaycastObject is set, so the block above would not run then.
  if (!RaycastObject) {
    HidePrompts();
    useTexture = false;
    dynamic = nullptr;
  }
  DrawCrosshair();
}

// The release acts on the target chosen last frame; one press-release cycle interacts once.
void InteractManager::UseButton() {
  const lb::Input& input = engine().Get<lb::Input>();
  // isPressed goes up with the interaction and comes down when the button is next held. Press,
  // release, press, release therefore gives two interactions. The held and in-use flags block the
  // action but leave the target chosen.
  if (input.GetButtonUp(input_button::Use) && RaycastObject && !isPressed && !isHeld && !inUse) {
    Interact(RaycastObject.get());
    isPressed = true;
  }
  if (input.GetButton(input_button::Use) && isPressed) isPressed = false;
}

void InteractManager::CastRay() {
  if (!playerCam) playerCam = lb::Camera::main(engine());
  if (!playerCam) {
    // Without a camera the old target must be dropped, or Use would keep acting on something no
    // longer looked at.
    if (RaycastObject) correctLayer = false;
    return;
  }
  const lb::Ray ray = playerCam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  lb::RaycastHit hit;
  const bool hitSomething = engine().Get<lb::PhysicsWorld>().Raycast(ray.origin, ray.direction, hit, RayLength,
                                                                     cullLayers, lb::QueryTriggerInteraction::Ignore);
  lb::GameObject* hitObject = hitSomething ? hit.gameObject() : nullptr;
  // The ray stops at its first hit among cullLayers, so an object on another of those layers hides
  // an interactable one behind it. A negative layer index matches nothing.
  if (hitObject && interactLayer_ >= 0 && hitObject->layer() == interactLayer_) {
    OnTarget(*hitObject);
  } else if (RaycastObject) {
    correctLayer = false;
  }
}

void InteractManager::OnTarget(lb::GameObject& hit) {
  RaycastTag = hit.tag();
  // The comparison needs the old target, so it has to stand before the assignment below. Prompts
  // of the previous object are taken down before the new ones go up.
  if (RaycastObject.get() != &hit) HidePrompts();
  RaycastObject = &hit;
  correctLayer = true;
  // A door may be hit directly or through a part that carries a DynamicNode; both lead to the same
  // `dynamic`, which the reticle and the prompts read.
  if (auto* own = hit.GetComponent<DynamicObject>()) {
    dynamic = own;
  } else if (auto* node = hit.GetComponent<DynamicNode>()) {
    dynamic = node->Door();
  } else {
    dynamic = nullptr;
  }
  ChooseReticle(hit);
  useTexture = true;
  // ChooseReticle leaves the crosshair alone for a target without a reticle, so this reset keeps
  // it from wearing the previous target's look. A new target with its own reticle gets it on the
  // following frame, once LastRaycastObject matches.
  if (LastRaycastObject && LastRaycastObject.get() != &hit) ResetCrosshair();
  LastRaycastObject = &hit;
  if (!inUse && !isHeld)
    ShowPrompts(hit);
  else if (row1_ || row2_)
    HidePrompts();  // the prompts shown before the panel took the hands go with it
}

void InteractManager::ChooseReticle(lb::GameObject& target) {
  const auto* reticle = target.GetComponent<CrosshairReticle>();
  if (!reticle) return;
  const std::string* sprite = &reticle->interactSprite;
  // A held key wins over a lock already found. A locked door that has not been tried yet gets the
  // open sprite, so the crosshair does not give the lock away.
  if (const DynamicObject* d = dynamic.get()) {
    if (d->isLocked && d->CheckHasKey())
      sprite = &reticle->interactUnlockSprite;
    else if (d->isLocked && d->FoundLocked)
      sprite = &reticle->interactSprite;
    else
      sprite = &reticle->interactOpenSprite;
  }
  // An empty path keeps the current crosshair and size.
  if (sprite->empty()) return;
  interactCrosshair = *sprite;
  // The padlock of a door found locked is a picture, not a mark: it needs room to read as one.
  const bool padlock = sprite == &reticle->interactSprite && dynamic && dynamic->isLocked;
  interactSize = padlock ? reticle->size * 2 : reticle->size;
}

void InteractManager::ShowPrompts(lb::GameObject& target) {
  const DynamicObject* d = dynamic.get();
  // The key is looked up only for a locked object, and the result is passed on so that the prompt
  // choice need not ask again.
  const bool hasKey = d && d->isLocked && d->CheckHasKey();
  PlayerInterface* p = player();
  const PromptChoice choice = InteractPrompt::Choose(target, d, hasKey, p && p->isInLocker);
  WordPrompts(choice);
  // Stored before the rows and ShowInfo, which reads choice_ to decide whether the object's title
  // may appear.
  choice_ = choice;
  if (choice.kind != PromptKind::None) ShowRow(1, label1_, RowKey(choice.kind));
  if (choice.second != PromptKind::None) ShowRow(2, label2_, PickupKey);
  ShowInfo(target);
}

void InteractManager::WordPrompts(const PromptChoice& choice) {
  // This runs on every frame a target is in view, so the strings are rebuilt only when the choice
  // or the language changes. Anything else that should alter the wording has to become part of
  // this test.
  if (choice == worded_ && wordedLanguage_ == LanguageManager::current()) return;
  worded_ = choice;
  wordedLanguage_ = LanguageManager::current();
  const InventoryInterface* inv = inventory();
  label1_ = InteractPrompt::Label(choice.kind, choice.item, inv);
  label2_ = InteractPrompt::Label(choice.second, choice.item, inv);
  info_ = InteractPrompt::Info(choice, inv);
}

// The line under the rows: what a locked door needs, or the object's own title when the row says
// no more than "Use".
void InteractManager::ShowInfo(lb::GameObject& target) {
  if (!gameManager_) return;
  // Text that comes with the choice, such as a lock's need, takes precedence over the object's
  // title.
  if (!info_.empty()) {
    gameManager_->ShowInteractInfo(info_);
    return;
  }
  const auto* title = choice_.kind == PromptKind::Use ? target.GetComponent<UIObjectInfo>() : nullptr;
  gameManager_->ShowInteractInfo(title ? title->objectTitle : info_);
}

lb::KeyCode InteractManager::RowKey(PromptKind kind) const {
  // ShowPrompts and DumpState both ask here, so the reported key matches the one drawn for the
  // first row.
  return kind == PromptKind::Grab || kind == PromptKind::Read ? PickupKey : UseKey;
}

void InteractManager::ShowRow(int row, const std::string& text, lb::KeyCode key) {
  if (gameManager_) {
    // Leaving here also leaves the row pointer untouched, so a row that was not drawn is not
    // recorded as shown.
    if (gameManager_->isHeld) return;
    gameManager_->ShowInteractSprite(row, text, key);
  }
  (row == 1 ? row1_ : row2_) = &text;
}

void InteractManager::HidePrompts() {
  if (gameManager_) gameManager_->HideSprites(hideType::Interact);
  // Null pointers mark the rows as not shown. The labels and worded_ stay, so looking back at the
  // same kind of target needs no new wording.
  row1_ = row2_ = nullptr;
  choice_ = {};
}

void InteractManager::ResetCrosshair() {
  if (interactCrosshair != default_interactCrosshair) interactCrosshair = default_interactCrosshair;
  crosshairSize = default_crosshairSize;
  interactSize = default_interactSize;
}

void InteractManager::CrosshairVisible(bool visible) {
  if (CrosshairUI) CrosshairUI->SetEnabled(visible);
}

void InteractManager::DrawCrosshair() {
  const std::string* sprite = useTexture ? &interactCrosshair : &defaultCrosshair;
  const int size = useTexture ? interactSize : crosshairSize;
  // Set ahead of the early return because DumpState dereferences it, with or without a crosshair
  // image. It points at a member string, so it must not be aimed at a local one.
  shownSprite_ = sprite;
  if (!CrosshairUI) return;
  // The size is compared with the last one applied, so the layout is touched only on a change.
  if (size != shownSize_) {
    if (lb::RectTransform* rect = CrosshairUI->rectTransform())
      rect->sizeDelta = {static_cast<float>(size), static_cast<float>(size)};
    shownSize_ = size;
  }
  // A sprite is looked up once per change of path (a missing one logs one error, not one a frame).
  if (drawnPath_ != *sprite) {
    // Remembered before the lookup, so a sprite that turns out to be missing is not asked for
    // again on the next frame.
    drawnPath_ = *sprite;
    CrosshairUI->sprite = CrosshairSprite(drawnPath_);
  }
}

void InteractManager::LoadCrosshairSprites() {
  constexpr size_t kPathRoom = 64;  // crosshair paths are short; later copies then never grow
  interactCrosshair.reserve(kPathRoom);
  drawnPath_.reserve(kPathRoom);
  CrosshairSprite(defaultCrosshair);
  CrosshairSprite(interactCrosshair);
  // Loading every reticle's sprites at start spares the first look at an object a load during
  // play.
  for (const CrosshairReticle* reticle : engine().FindObjectsOfType<CrosshairReticle>(true)) {
    for (const std::string* path :
         {&reticle->interactSprite, &reticle->interactUnlockSprite, &reticle->interactOpenSprite})
      if (!path->empty()) CrosshairSprite(*path);
  }
}

// The sprite for `path`, from the start's set; a path first met later is loaded and kept (a
// missing one logs once and stays null).
lb::SpritePtr InteractManager::CrosshairSprite(const std::string& path) {
  // The match is on the path alone, so a null sprite from a failed load is also returned from here
  // and not loaded again.
  for (const auto& [known, sprite] : crosshairSprites_)
    if (known == path) return sprite;
  crosshairSprites_.emplace_back(path, lb::Resources::LoadSprite(path));
  return crosshairSprites_.back().second;
}

// ---------------------------------------------------------------- interaction

void InteractManager::Interact(lb::GameObject* target) {
  if (!target) return;
  // The message comes before the inventory check, so it appears even when the item is then
  // refused.
  if (const auto* message = target->GetComponent<Message>(); message && gameManager_) {
    switch (message->messageType) {
      case MessageType::Hint:
        gameManager_->ShowHint(message->message);
        break;
      case MessageType::ItemName:
        gameManager_->AddPickupMessage(message->message);
        break;
      case MessageType::Message:
        gameManager_->AddMessage(message->message);
        break;
    }
  }
  // A refusal ends the interaction before Pickup, so the object receives no UseObject and stays
  // where it is.
  if (target->GetComponent<InventoryItem>() && !TakeInventoryItem(target)) return;
  Pickup(target);
}

// The pickup's part of an interaction: backpacks, space and stack limits, what the pickup gives
// and its own message. False when it stays in the world (no room, or the limit is reached).
bool InteractManager::TakeInventoryItem(lb::GameObject* target) {
  auto* pickup = target->GetComponent<InventoryItem>();
  GameManagerInterface* gm = gameManager_ ? gameManager_.get() : GameManagerInterface::instance;
  InventoryInterface* inventory = gm ? gm->inventoryScript.get() : nullptr;
  // True means "carry on", not "taken": with no inventory the object still gets its UseObject from
  // the caller.
  if (!pickup || !inventory) return true;
  ScriptManager* scripts = gameObject().GetComponent<ScriptManager>();
  auto* switcher = scripts ? scripts->bl_ItemSwitcher.get() : nullptr;
  const Item* item = inventory->GetItem(pickup->InventoryID);
  if (pickup->markLightObject && item && switcher) switcher->currentLightObject = item->useSwitcherID;
  if (pickup->ItemType == InventoryItem::Type::BackpackExpand) {
    inventory->ExpandSlots(pickup->BackpackExpand);
    Pickup(target);
  }
  const int id = pickup->InventoryID;
  // A full inventory refuses only new kinds of item; one already carried can join its stack.
  if (!inventory->CheckInventorySpace() && !inventory->CheckItemIDInventory(id)) {
    if (gm) gm->ShowHint("No Inventory Space!");
    return false;
  }
  // A maxItemCount of 0 means no limit. With a limit of 5, a player holding 4 passes and one
  // holding 5 is refused.
  if (item && item->maxItemCount != 0 && inventory->GetItemAmount(id) >= item->maxItemCount) {
    if (gm) gm->ShowHint("You cannot carry more " + item->Title);
    return false;
  }
  switch (pickup->ItemType) {
    case InventoryItem::Type::WeaponItem:
      inventory->AddItem(id, pickup->Amount);
      if (pickup->weaponType == InventoryItem::WeaponType::Weapon && switcher) {
        switcher->selectItem(pickup->WeaponID);
        // Recorded as the current weapon only when the inventory's own entry also says it is a
        // weapon.
        if (item && item->itemType == typeEnum::Weapon) switcher->weaponItem = pickup->WeaponID;
      }
      break;
    case InventoryItem::Type::InventoryItem:
      inventory->AddItem(id, pickup->Amount);
      break;
    case InventoryItem::Type::SwitcherItem:
      // Switcher items are selected directly and get no inventory entry.
      if (switcher) switcher->selectItem(pickup->WeaponID);
      break;
    default:
      break;
  }
  if (gm) {
    switch (pickup->messageType) {
      case InventoryItem::MessageType::Hint:
        gm->ShowHint(pickup->message);
        break;
      case InventoryItem::MessageType::Message:
        gm->AddMessage(pickup->message);
        break;
      case InventoryItem::MessageType::ItemName:
        gm->AddPickupMessage(pickup->message);
        break;
      case InventoryItem::MessageType::None:
        break;
    }
  }
  return true;
}

void InteractManager::Pickup(lb::GameObject* target) {
  if (!target) return;
  HidePrompts();
  DynamicObject* door = nullptr;
  if (auto* own = target->GetComponent<DynamicObject>())
    door = own;
  else if (auto* node = target->GetComponent<DynamicNode>())
    door = node->Door();
  // Lock and key are sampled before the message goes out, since handling UseObject may unlock the
  // door. TellLockedTry needs the state as it was at the moment of the try.
  const bool wasLocked = door && door->isLocked;
  const bool hadKey = wasLocked && door->CheckHasKey();
  // Doors, lockers and switches get false (their default direction); every other receiver
  // ignores the argument, so one send serves both.
  target->SendMessage(world_msg::UseObject, false);
  TellLockedTry(door, wasLocked, hadKey);
  if (target->GetComponent<KeyNameTag>()) HoldInHand(target);
}

void InteractManager::TellLockedTry(const DynamicObject* door, bool wasLocked, bool hadKey) {
  // The hint is for a failed try: the door was locked, no key was held, and it is still locked
  // afterwards. A door that UseObject has just unlocked gets no hint.
  if (!door || !wasLocked || hadKey || !door->isLocked || !door->CanLockType() || !gameManager_) return;
  // The key's id is passed only for a door of the Locked type; -1 stands for the other use types.
  gameManager_->ShowHint(InteractPrompt::LockedHint(door->useType == Type_Use::Locked ? door->keyID : -1, inventory()));
}

void InteractManager::HoldInHand(lb::GameObject* target) {
  const auto* tag = target ? target->GetComponent<KeyNameTag>() : nullptr;
  if (!tag) return;
  PlayerInterface* p = player();
  if (!p) return;
  // Read before HoldKey, which may replace it; the difference is how TellDroppedKey recognises a
  // fresh drop.
  lb::GameObject* droppedBefore = p->lastDroppedKey.get();
  p->HoldKey(tag->keyId, tag->roomName);
  TellDroppedKey(*p, droppedBefore);
}

// Her key-stealing needs the old key to fall when a new one is taken in hand; the player must
// know it did, and see where it lies.
void InteractManager::TellDroppedKey(PlayerInterface& p, lb::GameObject* before) {
  lb::GameObject* dropped = p.lastDroppedKey.get();
  // The same object as before means nothing fell this time, so an old drop is not announced again.
  if (!dropped || dropped == before) return;
  const auto* tag = dropped->GetComponent<KeyNameTag>();
  if (gameManager_ && tag) gameManager_->AddMessage(InteractPrompt::DroppedKey(tag->roomName));
  if (UIFloatingItem* markers = UIFloatingItem::instance) markers->Follow(dropped);
}

InventoryInterface* InteractManager::inventory() const {
  GameManagerInterface* gm = gameManager_ ? gameManager_.get() : GameManagerInterface::instance;
  // The cast gives null for an empty inventoryScript as well as for an object of another type, so
  // callers have one case to test.
  return gm ? dynamic_cast<InventoryInterface*>(gm->inventoryScript.get()) : nullptr;
}

PlayerInterface* InteractManager::player() {
  // Looked up on demand and again whenever the stored reference is empty, so a player that appears
  // late is still found.
  if (!player_) player_ = PlayerInterface::Find(engine());
  return player_.get();
}

lb::Json InteractManager::DumpState() const {
  lb::Json rows = lb::Json::array();
  // The array has two entries whatever is shown, with null for a hidden row, so a reader can rely
  // on the positions.
  for (const std::string* row : {row1_, row2_}) rows.push_back(row ? lb::Json(*row) : lb::Json());
  lb::Json j = lb::Json::object();
  j["target"] = RaycastObject ? lb::Json(RaycastObject->name()) : lb::Json();
  j["prompts"] = std::move(rows);
  // The row the player reads, as shown: its words and the key named beside them (none on touch,
  // where the Use button carries the picture).
  j["prompt"] = row1_ ? lb::Json(*row1_) : lb::Json();
  j["promptKind"] = InteractPrompt::KindName(choice_.kind);
  const bool touch = engine().Get<lb::Input>().touchControlsWanted();
  j["promptKey"] = row1_ && !touch ? lb::Json(PlayerKeyName(RowKey(choice_.kind))) : lb::Json();
  j["crosshair"] = *shownSprite_;
  const UIObjectInfo* title = RaycastObject ? RaycastObject->GetComponent<UIObjectInfo>() : nullptr;
  // Follows ShowInfo's precedence, text of the choice first and then the title for a plain Use.
  // The test of row1_ keeps leftover text in info_ out of the dump once the prompts are hidden.
  if (!info_.empty() && row1_)
    j["info"] = info_;
  else if (title && row1_ && choice_.kind == PromptKind::Use)
    j["info"] = title->objectTitle;
  else
    j["info"] = lb::Json();
  j["inUse"] = inUse;
  return j;
}
