#pragma once
// The display: current size in pixels, full-screen mode, supported resolutions. Get it with
// engine.Get<Screen>(). Headless it starts at 1280 x 720 windowed with a fixed list of common
// resolutions; the windowed frontend replaces the list with the display's modes
// (SetSupportedResolutions), reports window size changes (SetWindowSize) and applies requests made
// through SetResolution / SetFullScreen when `requestVersion()` changes.
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;  // Hz
  bool operator==(const Resolution& o) const {
    return width == o.width && height == o.height && refreshRate == o.refreshRate;
  }
};

class Screen : public EngineSystem {
 public:
  explicit Screen(Engine& engine);

  int width() const { return width_; }
  int height() const { return height_; }
  bool fullScreen() const { return fullScreen_; }
  float dpi() const { return dpi_; }
  // The current size with the display's refresh rate.
  Resolution currentResolution() const;
  // Supported modes in the display's order (ascending by size).
  const std::vector<Resolution>& resolutions() const { return resolutions_; }

  // Requests a size (pixels, each 1..16384; other values are refused with an error) and a mode;
  // refreshRate 0 keeps the display's. Headless the size takes effect at once.
  void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
  void SetFullScreen(bool fullScreen);
  unsigned requestVersion() const { return requestVersion_; }

  // --- for the frontend ---
  void SetSupportedResolutions(std::vector<Resolution> modes);
  void SetWindowSize(int width, int height);
  void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  int width_ = 1280;
  int height_ = 720;
  bool fullScreen_ = false;
  int refreshRate_ = 60;
  float dpi_ = 96.0f;
  std::vector<Resolution> resolutions_;
  unsigned requestVersion_ = 0;
};

}  // namespace lb
