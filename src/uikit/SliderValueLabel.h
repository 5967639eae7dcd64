#pragma once
// The number beside a slider: what the slider's position means, so a player can set a volume to
// half or put the look back where it was ("50 %", "x1.0"). The text is made again only when the
// shown number changes.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class Slider;
class Text;
}  // namespace lb

class SliderValueLabel : public lb::Component {
  LB_COMPONENT(SliderValueLabel)

 public:
  static void Reflect(lb::ComponentTypeBuilder<SliderValueLabel>& b);

  enum class Format {
    Percent,     // of the slider's range: "75 %"
    Factor,      // the value itself: "x1.2"
    LookFactor,  // the look's scale: the middle is x1, each end four times slower or faster
  };

  lb::Ref<lb::Slider> slider;
  lb::Ref<lb::Text> text;
  Format format = Format::Percent;

  // The words for `value` of a slider from `min` to `max`.
  static int ShownNumber(Format format, float value, float min, float max);
  static void Write(Format format, int number, lb::Text& text);

  void Update() override;

 private:
  int shown_ = -1000000;
};
