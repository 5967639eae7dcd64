#pragma once
// A choice among text options. A click opens the list (shown below the widget, one row per
// option, each as tall as the widget); a click on a row chooses it and closes the list, a click
// anywhere else closes it. `value` is the chosen index, kept inside the options (0 with none);
// onValueChanged is called when it changes. The optional caption text shows the chosen option.
#include <string>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/WidgetEvent.h"

namespace lb {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
  LB_COMPONENT(Dropdown)

 public:
  static void Reflect(ComponentTypeBuilder<Dropdown>& b);
  Dropdown() = default;

  struct OptionData {
    std::string text;
    SpritePtr image;
  };

  WidgetEvent<int> onValueChanged;  // listeners are not cloned
  Ref<Text> captionText;

  const std::vector<OptionData>& options() const { return options_; }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();
  void SetOptions(std::vector<OptionData> options);

  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Shows the chosen option's text in the caption.
  void RefreshShownValue();

  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide();
  // Screen rectangle of option row `index` while expanded.
  Rect OptionRect(int index, const Vector2& screenSize) const;

  void OnPointerClick(PointerEventData& e) override;

 private:
  int Constrain(int index) const;
  std::vector<OptionData> options_;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace lb
