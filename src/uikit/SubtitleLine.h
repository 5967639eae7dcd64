#pragma once
// The subtitle line at the bottom of the screen: one text over an optional dark band. Show() puts
// a line up at once in the given style; Fade() lets it fade out over `fadeSeconds` of real time (a
// paused game keeps speaking, so the line keeps time with the voice, not the game clock). The
// caller picks the style from the player's settings each line, so a change in the options shows
// on the next line.
//
// Create() builds the line on its own canvas above the HUD: "SubtitleCanvas" / "Subtitle" (this
// component, the band's image) / "Text".
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lb {
class Engine;
class Image;
class Text;
class Transform;
}  // namespace lb

class SubtitleLine : public lb::Component {
  LB_COMPONENT(SubtitleLine)

 public:
  static void Reflect(lb::ComponentTypeBuilder<SubtitleLine>& b);

  struct Style {
    int fontSize = 26;       // canvas units
    bool background = true;  // the dark band behind the text
    std::string font;        // empty keeps the text's font
  };

  lb::Ref<lb::Text> text;
  lb::Ref<lb::Image> band;
  float fadeSeconds = 0.6f;
  float bandAlpha = 0.6f;

  void Show(std::string_view line, const Style& style);
  // Starts the fade-out of the line shown; nothing when none is shown.
  void Fade();
  // Hidden at once.
  void Clear();

  // A line is on screen (fading counts; a finished fade does not).
  bool shown() const { return alpha_ > 0.0f; }
  const std::string& shownText() const;
  float alpha() const { return alpha_; }

  // A screen over the play (the pause menu, the options, the inventory, an end screen) hides the
  // line without stopping it: the voice goes on, and the line is there again when it closes.
  static void SetCovered(bool covered) { covered_ = covered; }
  static bool covered() { return covered_; }
  // Drawn now (shown and not covered).
  bool visible() const { return shown() && !covered_; }

  void Update() override;

  static SubtitleLine* Create(lb::Engine& engine, lb::Transform* parent = nullptr);

 private:
  void ApplyAlpha();
  void FitBetweenThumbs();
  bool fittedForTouch_ = false;
  float alpha_ = 0.0f;
  bool fading_ = false;
  bool appliedCovered_ = false;
  static inline bool covered_ = false;
};
