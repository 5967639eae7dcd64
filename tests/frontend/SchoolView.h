#pragma once
// The school level drawn through the real GL path on Mesa's software renderer (SDL's offscreen
// video driver, no X server): a hidden window, the scene and widget renderers, and an engine
// with the game's scenes and "School" loaded.
#include <memory>
#include <string>
#include <vector>

#include "frontend/SceneRenderer.h"
#include "frontend/WidgetRenderer.h"
#include "frontend/Window.h"
#include "platform/core/Engine.h"

namespace school_view {

class SchoolView {
 public:
  static constexpr int kWidth = 640, kHeight = 360;

  // Opens everything for a keyboard-and-mouse player (touch controls not wanted); false with a
  // reason when there is no GL or the level does not load.
  bool Open(std::string& error);
  // Waits out the tutorial's blocking half second and releases Space, as a player would.
  void DismissTutorial();
  // Steps the engine `frames` frames of 1/60 s without drawing.
  void Step(int frames);
  // Draws one frame (scene, then widgets) into the default framebuffer; no present.
  void Draw();
  // Steps and draws `frames` frames; returns the RGB pixels of the last, bottom row first.
  std::vector<unsigned char> Frames(int frames);

  lb::Engine& engine() { return *engine_; }
  lb::frontend::SceneRenderer& scene() { return scene_; }
  lb::frontend::WidgetRenderer& widgets() { return widgets_; }
  int lastGlyphs() const { return lastGlyphs_; }

 private:
  // Declared first so the GL context outlives the renderers' objects.
  std::unique_ptr<lb::frontend::Window> window_;
  lb::frontend::SceneRenderer scene_;
  lb::frontend::WidgetRenderer widgets_;
  std::unique_ptr<lb::Engine> engine_;
  float seconds_ = 0.0f;
  int lastGlyphs_ = 0;
};

// Mean Rec. 709 luma of the pixels in [x0, x1) x [y0, y1) of a kWidth-wide RGB picture.
double MeanLuma(const std::vector<unsigned char>& rgb, int x0, int y0, int x1, int y1);

}  // namespace school_view
