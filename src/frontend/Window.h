#pragma once
// The game window and its OpenGL context (SDL2). Asks for OpenGL 3.3 core and falls back to
// OpenGL ES 3.0, so the same shaders run on desktops, phones and Mesa's software renderer (with
// SDL_VIDEODRIVER=offscreen no X server is needed).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Screen.h"

struct SDL_Window;

namespace lb::frontend {

struct WindowConfig {
  std::string title = "Last Bell";
  int width = 1280;  // pixels; 0 takes the default
  int height = 720;
  bool fullScreen = false;
  bool resizable = true;
  bool hidden = false;  // tests and screenshots need no visible window
  int vSyncCount = 1;   // 0 off, 1 every vblank, 2 every second vblank, -1 adaptive (see SetVSync)
};

class Window {
 public:
  // Initialises SDL video and opens the window with a current GL context. Returns null and sets
  // `error` to one readable line when there is no display or no usable GL.
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // True when the context is OpenGL ES (shaders get the ES version line).
  bool isGles() const { return gles_; }
  const std::string& glVersion() const { return glVersion_; }
  const std::string& glRenderer() const { return glRenderer_; }
  const char* videoDriver() const;

  // Size of the drawable in pixels (may differ from the window size on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  void SetFullScreen(bool fullScreen);
  bool fullScreen() const { return fullScreen_; }
  void SetSize(int width, int height);
  // Applies a vsync mode: 0 off, 1 every vblank, 2 every second vblank, -1 adaptive (sync when
  // on time, tear when late). A mode the driver refuses falls back to every vblank (then off) with
  // a warning and returns false. Cheap to call every frame: an unchanged mode does nothing.
  bool SetVSync(int count);
  // The swap interval the driver reports now.
  int SwapInterval() const;
  int vSyncCount() const { return vSync_; }
  void Present();

  // The display's modes, ascending by size, without duplicates; a single entry of the current
  // size when the driver lists none (offscreen).
  std::vector<Resolution> DisplayModes() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool fullScreen_ = false;
  int vSync_ = -1;
  std::string glVersion_;
  std::string glRenderer_;
};

}  // namespace lb::frontend
