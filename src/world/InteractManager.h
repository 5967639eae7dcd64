#pragma once
// What the player looks at and what releasing Use does to it. Every frame one ray from the centre
// of the main camera, RayLength metres against cullLayers, keeps the object it hits on the layer
// InteractLayer as the target; the crosshair and the prompt rows follow the target, and on the
// frame Use is released the interaction runs on the target of the previous frame: the object's
// Message, then UseObject delivered to all its components (false for objects named "door",
// "locker", "switch") and a door key put in the player's hand.
//
// Lives on the camera rig beside ScriptManager (attached to its bl_InteractManager at creation).
// While inUse (a panel, examine: SetInteractionInUse) no prompt shows and Use does nothing; while
// isHeld (drag) Use does nothing. One ray per frame; nothing is allocated per frame.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/input/KeyCode.h"
#include "platform/widgets/Sprite.h"
#include "world/InteractPrompt.h"

namespace lb {
class Camera;
class Image;
}  // namespace lb

class DynamicObject;
class GameManagerInterface;
class InputController;
class InventoryInterface;
class PlayerInterface;

class InteractManager : public lb::Component {
  LB_COMPONENT(InteractManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<InteractManager>& b);

  // --- settings ---
  float RayLength = 3.0f;  // metres
  lb::LayerMask cullLayers = lb::LayerMask::All();
  std::string InteractLayer = "Interact";
  std::string defaultCrosshair = "Crosshair/Default";  // sprite paths
  std::string interactCrosshair = "Crosshair/Interact";
  int crosshairSize = 5;  // UI units
  int interactSize = 10;
  std::string UseText = "Use";
  std::string UnlockText = "Unlock";
  std::string GrabText = "Grab";
  std::string ExamineText = "Examine";
  std::string RemoveText = "Remove";

  // --- run-time state ---
  lb::Ref<lb::GameObject> RaycastObject;
  lb::Ref<lb::GameObject> LastRaycastObject;
  std::string RaycastTag;
  lb::Ref<DynamicObject> dynamic;
  bool correctLayer = false;
  bool useTexture = false;
  bool isPressed = false;
  bool isHeld = false;  // written by drag every frame
  bool inUse = false;   // written by the game manager's lock states
  lb::KeyCode UseKey = lb::KeyCode::E, PickupKey = lb::KeyCode::Mouse0;

  // --- operations ---
  void Interact(lb::GameObject* target);
  void Pickup(lb::GameObject* target);
  void HoldInHand(lb::GameObject* target);
  // The inventory side of taking a pickup (space, limits, what it gives); false: it stays.
  bool TakeInventoryItem(lb::GameObject* target);
  void CrosshairVisible(bool visible);
  void ResetCrosshair();
  bool GetInteractBool() const { return RaycastObject.get() != nullptr; }
  void SetInteractionInUse(bool state) { inUse = state; }

  // The prompt row texts shown now (null when the row is hidden), for the dump and tests.
  const std::string* promptRow(int row) const { return row == 1 ? row1_ : row2_; }
  // What the rows offer now, and the line under them ("Needs the A2 key"; empty when none shows).
  const PromptChoice& promptChoice() const { return choice_; }
  const std::string& promptInfo() const { return info_; }
  // The crosshair sprite path and size drawn this frame.
  const std::string& shownCrosshair() const { return *shownSprite_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UseButton();
  void CastRay();
  void OnTarget(lb::GameObject& hit);
  void ChooseReticle(lb::GameObject& target);
  void ShowPrompts(lb::GameObject& target);
  // Makes the rows' words again when the choice or the language changed since they were made.
  void WordPrompts(const PromptChoice& choice);
  void ShowInfo(lb::GameObject& target);
  void ShowRow(int row, const std::string& text, lb::KeyCode key);
  lb::KeyCode RowKey(PromptKind kind) const;
  // After a use: a locked door tried without its key says so; a key taken in hand over another
  // says which one fell.
  void TellLockedTry(const DynamicObject* door, bool wasLocked, bool hadKey);
  void TellDroppedKey(PlayerInterface& player, lb::GameObject* before);
  InventoryInterface* inventory() const;
  PlayerInterface* player();
  void HidePrompts();
  void DrawCrosshair();
  lb::Json DumpState() const;

  lb::Ref<GameManagerInterface> gameManager_;
  lb::Ref<InputController> inputController_;
  lb::Ref<lb::Image> CrosshairUI;
  lb::Ref<lb::Camera> playerCam;
  std::string default_interactCrosshair;
  int default_interactSize = 10, default_crosshairSize = 5;
  int interactLayer_ = -1;
  lb::Ref<PlayerInterface> player_;
  PromptChoice choice_;  // what the rows show (None: hidden)
  PromptChoice worded_;  // what label1_ / label2_ / info_ were made for
  int wordedLanguage_ = -1;
  std::string label1_, label2_, info_;
  const std::string* row1_ = nullptr;
  const std::string* row2_ = nullptr;
  const std::string* shownSprite_ = &defaultCrosshair;
  int shownSize_ = -1;
  std::string drawnPath_;  // the path CrosshairUI's sprite was loaded from
  // Every crosshair sprite of the scene, loaded at start: aiming at a new kind of target must not
  // load (and allocate) in the middle of play.
  std::vector<std::pair<std::string, lb::SpritePtr>> crosshairSprites_;
  void LoadCrosshairSprites();
  lb::SpritePtr CrosshairSprite(const std::string& path);
};
