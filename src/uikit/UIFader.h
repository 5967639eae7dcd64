#pragma once
// The one process-wide fade colour. Its users (the hint line, the full-screen fade panel, the
// battery and oil gauges) copy `fadeColor` onto what they draw, so a fade started by one of them
// changes what all of them show; the last fade started wins.
//
// Fades advance by `fadeSpeed` x the fixed physics-step length per displayed frame (not per
// second), so with a 0.02 s step FadeIn(1.2) passes 0.95 on its 40th frame whatever the frame rate.
#include "platform/core/Color.h"
#include "platform/core/Routine.h"

namespace lb {
class Time;
}

class UIFader {
 public:
  UIFader() = delete;

  static lb::Color fadeColor;
  static float blinkTime;  // seconds of real time held after a fade-in before canFadeOut; 0: never
  static bool canFadeOut;  // permission for a waiting fade-out
  static bool isFaded;     // the last fade (in or out) has finished

  // Routines; start them on the component that owns the fade, e.g.
  //     StartCoroutine(UIFader::FadeIn(time(), 1.2f));
  // `time` must outlive the routine (the engine's clocks do).
  static lb::Routine FadeIn(const lb::Time& time, float fadeSpeed);
  static lb::Routine FadeOut(const lb::Time& time, float fadeSpeed);

  static void SetColor(const lb::Color& color) { fadeColor = color; }
  static void SetBlinkTime(float time) { blinkTime = time; }
  static lb::Color GetUIColor() { return fadeColor; }
  // Back to the start-up state (tests, a new run in the same process).
  static void Reset();
};
