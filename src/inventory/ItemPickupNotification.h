#pragma once
// One notification line under the game manager's notification panel: shows its text (and an
// optional icon), holds it 1.5 s of game time, fades text and icon to alpha 0.1 over 0.5 s, waits
// 0.5 s more, marks itself faded and destroys its object on the next frame.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/widgets/Sprite.h"

namespace lb {
class Text;
class Image;
}  // namespace lb

class ItemPickupNotification : public lb::Component {
  LB_COMPONENT(ItemPickupNotification)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ItemPickupNotification>& b);

  lb::Ref<lb::Text> ItemText;
  lb::Ref<lb::Image> ItemImage;  // optional icon (warnings)
  bool isFaded = false;

  // "PICKED UP " followed by the upper-cased name.
  void SetPickupNotification(const std::string& itemName);
  // The upper-cased text.
  void SetNotification(const std::string& text);
  // The upper-cased text with an icon.
  void SetNotificationIcon(const std::string& text, const lb::SpritePtr& icon);

  static std::string ToUpper(std::string text);

 private:
  void Begin(const std::string& shown);
  lb::Routine Life();
  lb::RoutineHandle life_;
};
