#pragma once
// Small markers drawn over things the player should find again: a key that fell from his hand
// when he took another. A marker follows its object's place on the screen while the object is
// within `distanceDraw` metres and in plain sight from the camera, and goes when the object is
// taken (inactive) or destroyed.
//
// On the HUD (the game manager's screens); `instance` while it exists. Markers are made when an
// object is first followed; the frame step moves them without allocating. The dump's
// "floatingIcons" member lists the followed objects and whether each marker is drawn, "floating"
// the markers shown now.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Sprite.h"

namespace lb {
class Image;
}

class UIFloatingItem : public lb::Component {
  LB_COMPONENT(UIFloatingItem)

 public:
  static void Reflect(lb::ComponentTypeBuilder<UIFloatingItem>& b);
  static UIFloatingItem* instance;

  float distanceDraw = 8.0f;  // metres
  float markerSize = 44.0f;   // UI units
  lb::SpritePtr icon;         // the markers' picture
  bool isVisible = true;      // markers allowed at all (off while a screen covers the view)

  // Puts a marker over `object` (once); it stays until the object is taken or destroyed.
  void Follow(lb::GameObject* object);
  void RemoveFloatingObject(lb::GameObject* object);
  // Allows or forbids `object`'s marker (off while it is held up for a close look).
  void SetItemVisible(const lb::GameObject* object, bool visible);
  // Whether `object` has a marker drawn this frame (tests, the dump).
  bool MarkerShown(const lb::GameObject* object) const;
  int followed() const { return static_cast<int>(items_.size()); }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Marker {
    lb::Ref<lb::GameObject> target;
    lb::Ref<lb::GameObject> marker;
    bool allowed = true;
  };
  bool InSight(const lb::GameObject& target, lb::Vector3& viewport) const;
  std::vector<Marker> items_;
};
