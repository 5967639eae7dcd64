#pragma once
// What the player sees from inside a shut locker: the dark of the cabinet with the room showing
// through the door's vent slits as bars of light, and a small "hidden" mark in the corner. While
// he stands inside with the door shut, the door's own panel is not drawn for him (the slits are the
// overlay's); it is drawn again the moment the door opens or he steps out.
//
// On the HUD, over everything but the screens. The overlay is built once; the frame step only
// switches it. The dump's "lockerView" member: inside, door shut, overlay shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class MeshRenderer;
class VectorShape;
}  // namespace lb

class PlayerInterface;

class LockerView : public lb::Component {
  LB_COMPONENT(LockerView)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LockerView>& b);

  lb::Ref<lb::GameObject> overlay;     // the slits (a VectorShape over the whole screen)
  lb::Ref<lb::GameObject> hiddenMark;  // the shut eye and "Hidden"

  bool shown() const { return shown_; }

  // Fills `shape` with the cabinet's dark and its vent slits, in the unit square of the screen.
  static void DrawVents(lb::VectorShape& shape);

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Show(bool show, lb::GameObject* door);
  lb::Ref<PlayerInterface> player_;
  lb::Ref<lb::GameObject> hiddenDoor_;
  std::vector<lb::Ref<lb::MeshRenderer>> hiddenRenderers_;
  bool shown_ = false;
  bool inside_ = false, shut_ = false;
};
