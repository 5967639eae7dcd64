// Words the screens show for things the settings file names by enumeration: keys as a player
// knows them, and slider positions as numbers.
#include <gtest/gtest.h>

#include "localization/KeyNames.h"
#include "localization/LanguageManager.h"
#include "uikit/SliderValueLabel.h"

namespace {

TEST(PlayerKeyNames, KeysReadAsTheirFacesNotTheirEnumerationNames) {
  using lb::KeyCode;
  struct Case {
    KeyCode key;
    const char* english;
  };
  const Case cases[] = {
      {KeyCode::E, "E"},
      {KeyCode::Alpha5, "5"},
      {KeyCode::LeftShift, "Left Shift"},
      {KeyCode::LeftControl, "Left Ctrl"},
      {KeyCode::Space, "Space"},
      {KeyCode::LeftArrow, "\u2190"},
      {KeyCode::RightArrow, "\u2192"},
      {KeyCode::Mouse0, "left mouse button"},
      {KeyCode::Mouse1, "right mouse button"},
      {KeyCode::Mouse4, "mouse button 5"},
      {KeyCode::JoystickButton0, "A"},
      {KeyCode::JoystickButton4, "LB"},
      {KeyCode::Joystick2Button5, "RB"},  // one pad's button reads as any pad's
      {KeyCode::PageDown, "Page Down"},
      {KeyCode::None, ""},
  };
  LanguageManager::Reset();
  for (const Case& c : cases) EXPECT_EQ(PlayerKeyName(c.key), c.english) << lb::KeyCodeName(c.key);
  ASSERT_TRUE(LanguageManager::Use(1));
  EXPECT_EQ(PlayerKeyName(KeyCode::LeftControl), "Strg links");
  EXPECT_EQ(PlayerKeyName(KeyCode::Mouse0), "linke Maustaste");
  LanguageManager::Reset();
}

TEST(SliderValues, PositionsReadAsPercentOrFactor) {
  using F = SliderValueLabel::Format;
  EXPECT_EQ(SliderValueLabel::ShownNumber(F::Percent, 0.5f, 0.0f, 1.0f), 50);
  EXPECT_EQ(SliderValueLabel::ShownNumber(F::Percent, 0.15f, 0.15f, 1.0f), 0);
  // The look: the middle is the default, each end four times slower or faster.
  EXPECT_EQ(SliderValueLabel::ShownNumber(F::LookFactor, 0.5f, 0.0f, 1.0f), 10);
  EXPECT_EQ(SliderValueLabel::ShownNumber(F::LookFactor, 1.0f, 0.0f, 1.0f), 40);
  EXPECT_EQ(SliderValueLabel::ShownNumber(F::LookFactor, 0.0f, 0.0f, 1.0f), 3);  // a quarter, shown x0.3
  EXPECT_EQ(SliderValueLabel::ShownNumber(F::Factor, 1.6f, 0.8f, 1.6f), 16);
}

}  // namespace
