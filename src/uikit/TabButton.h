#pragma once
// A tab-style button that keeps its hold colours while selected; clicking it releases every other
// button of its tab group. Clicking a tab that is already held changes nothing.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/EventHandlers.h"

namespace lb {
class Image;
class Text;
}  // namespace lb

class TabButton : public lb::Component,
                  public lb::IPointerEnterHandler,
                  public lb::IPointerExitHandler,
                  public lb::IPointerDownHandler,
                  public lb::IPointerClickHandler {
  LB_COMPONENT(TabButton)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TabButton>& b);

  std::vector<lb::Ref<TabButton>> tabButtons;  // the tab group (may include this button)
  bool holdColor = false;                      // selected
  lb::Color NormalColor = lb::Color::white(), HoverColor = lb::Color::white(), PressedColor = lb::Color::white(),
            HoldColor = lb::Color::white();
  lb::Color TextNormalColor = lb::Color::white(), TextHoverColor = lb::Color::white(),
            TextPressedColor = lb::Color::white(), TextHoldColor = lb::Color::white();
  lb::Ref<lb::Image> btnImg;
  lb::Ref<lb::Text> btnTxt;

  void Unhold();

  void Awake() override;
  void OnPointerEnter(lb::PointerEventData& e) override;
  void OnPointerExit(lb::PointerEventData& e) override;
  void OnPointerDown(lb::PointerEventData& e) override;
  void OnPointerClick(lb::PointerEventData& e) override;

 private:
  void Paint(const lb::Color& image, const lb::Color& text);
};
