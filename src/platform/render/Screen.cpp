/*
 * Stores the display state and separates requests from reports. SetResolution and SetFullScreen
 * raise requestVersion_ for the frontend to act on, while SetWindowSize records a size without
 * raising it, so a reported resize does not come back as a new request.
 */
#include "platform/render/Screen.h"

#include <string>

#include "platform/core/Log.h"

namespace lb {

Screen::Screen(Engine&) {
  resolutions_ = {{800, 600, 60},  {1024, 768, 60},  {1280, 720, 60}, {1366, 768, 60},
                  {1600, 900, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
}

Resolution Screen::currentResolution() const { return {width_, height_, refreshRate_}; }

void Screen::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
  // Checked before anything is stored, so a refused size also leaves the mode and refresh rate
  // unchanged.
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    Log::Error("Screen.SetResolution: " + std::to_string(width) + "x" + std::to_string(height) +
               " is not a valid size");
    return;
  }
  width_ = width;
  height_ = height;
  fullScreen_ = fullScreen;
  if (refreshRate > 0) refreshRate_ = refreshRate;
  ++requestVersion_;
}

void Screen::SetFullScreen(bool fullScreen) {
  if (fullScreen_ == fullScreen) return;
  fullScreen_ = fullScreen;
  ++requestVersion_;
}

void Screen::SetSupportedResolutions(std::vector<Resolution> modes) {
  if (modes.empty()) {
    Log::Warning("Screen: the display reported no modes; keeping the previous list");
    return;
  }
  resolutions_ = std::move(modes);
}

void Screen::SetWindowSize(int width, int height) {
  // Sizes below 1 are dropped silently, which keeps both stored dimensions positive.
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
}

}  // namespace lb
