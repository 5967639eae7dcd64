/*
 * Each Update reduces the slider's position to one integer, compares it with the last one written
 * and formats it only when it differs.
 */
#include "uikit/SliderValueLabel.h"

#include <cmath>
#include <cstdio>

#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

void SliderValueLabel::Reflect(lb::ComponentTypeBuilder<SliderValueLabel>& b) { (void)b; }

// Percent in whole points; factors in tenths.
int SliderValueLabel::ShownNumber(Format format, float value, float min, float max) {
  switch (format) {
    case Format::Percent:
      // An empty or reversed range gives 0 and avoids dividing by zero; 3 in the range 2 to 6
      // gives 25.
      return max > min ? static_cast<int>(std::lround((value - min) / (max - min) * 100.0f)) : 0;
    case Format::Factor:
      return static_cast<int>(std::lround(value * 10.0f));
    case Format::LookFactor:
      // 4^(2v - 1) in tenths: 0 gives 0.25 and shows as 0.3, 0.5 gives 1.0, and 1 gives 4.0.
      return static_cast<int>(std::lround(std::pow(4.0f, 2.0f * value - 1.0f) * 10.0f));
  }
  return 0;
}

void SliderValueLabel::Write(Format format, int number, lb::Text& text) {
  char buffer[24];
  if (format == Format::Percent)
    std::snprintf(buffer, sizeof buffer, "%d %%", number);
  else
    std::snprintf(buffer, sizeof buffer, "\u00d7%d.%d", number / 10, number % 10);
  text.text = buffer;
}

void SliderValueLabel::Update() {
  if (!slider || !text) return;
  const int number = ShownNumber(format, slider->value(), slider->minValue(), slider->maxValue());
  if (number == shown_) return;
  shown_ = number;
  Write(format, number, *text);
}
