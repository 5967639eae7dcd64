/*
 * Brings up a hidden window, the renderers and the game engine, then turns engine steps into
 * pixels that a test can measure. Open must succeed first, since the other methods use the engine
 * it creates. Step advances the game and its clock, Draw renders the current state without
 * stepping, and Frames alternates the two before reading the picture back for MeanLuma.
 */
#include "SchoolView.h"

#include <epoxy/gl.h>

#include <cstdlib>

#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace school_view {

// The zero passed to setenv keeps a video driver already chosen in the environment.
bool SchoolView::Open(std::string& error) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  lb::frontend::WindowConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.hidden = true;
  config.vSyncCount = 0;
  window_ = lb::frontend::Window::Open(config, error);
  if (!window_) return false;
  if (!scene_.Init(window_->isGles(), error)) return false;
  if (!widgets_.Init(window_->isGles(), scene_.cache(), error)) return false;
  scene_.SetFont(&widgets_.font(), widgets_.fontTexture());
  engine_ = testing_support::MakeGameEngine(7);
  engine_->Get<lb::Input>();
  engine_->Get<lb::Screen>().SetWindowSize(kWidth, kHeight);
  content::RegisterScenes(*engine_);
  if (!engine_->scenes().LoadSceneNow(scene_name::School)) {
    error = "the School scene did not load";
    return false;
  }
  // A keyboard-and-mouse player, as a run without --touch: no on-screen controls.
  engine_->Get<lb::Input>().SetTouchControlsWanted(false);
  return true;
}

void SchoolView::DismissTutorial() {
  // 40 steps of 1/60 s make about 0.67 s, past the half second in which the tutorial blocks.
  Step(40);
  engine_->Get<lb::Input>().TapKey(lb::KeyCode::Space);
  Step(2);
}

void SchoolView::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_->Step(1.0f / 60.0f);
    seconds_ += 1.0f / 60.0f;
  }
}

void SchoolView::Draw() {
  scene_.Render(*engine_, kWidth, kHeight, seconds_);
  widgets_.AddWidgets(*engine_, kWidth, kHeight);
  lastGlyphs_ = widgets_.glyphsQueued();
  scene_.CountDraw(widgets_.Flush(kWidth, kHeight));
}

std::vector<unsigned char> SchoolView::Frames(int frames) {
  for (int i = 0; i < frames; ++i) {
    Step(1);
    Draw();
  }
  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Read before Present, because a buffer swap can leave the back buffer's contents undefined.
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  window_->Present();
  return pixels;
}

double MeanLuma(const std::vector<unsigned char>& rgb, int x0, int y0, int x1, int y1) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Rows are packed without padding: x = 2, y = 1 starts at byte (640 + 2) * 3 = 1926.
      const unsigned char* c = &rgb[(static_cast<size_t>(y) * SchoolView::kWidth + x) * 3];
      sum += 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
      ++n;
    }
  }
  // An empty rectangle gives 0 instead of dividing by zero.
  return n > 0 ? sum / n : 0.0;
}

}  // namespace school_view
