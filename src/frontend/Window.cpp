/*
 * Opens an SDL window with a GL context and wraps the display settings that can change while it
 * runs. Open starts the video subsystem, turns down an invisible driver nobody asked for, sets the
 * framebuffer attributes, creates the window and then tries the two kinds of context in turn. Once
 * the Window object exists, a failure only has to return, because its destructor undoes what was
 * done so far. Full screen and vsync remember their last value, so repeated calls cost little.
 */
#include "frontend/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace lb::frontend {
namespace {

// SDL keeps these attributes globally, so each attempt sets all three again; otherwise the second
// would inherit the profile of the first.
SDL_GLContext TryContext(SDL_Window* window, int profile, int major, int minor) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
  return SDL_GL_CreateContext(window);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
  // Without a Wayland session, probing for one only prints the client library's complaints; the
  // X server and the console are what is left to try. SDL_VIDEODRIVER, when set, still decides.
  if (!std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL settles on its offscreen driver: the game would play on, unseen. That
  // driver is only for runs that ask for it (tests, pictures).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  // An empty SDL_VIDEODRIVER counts as not asking.
  if (invisible && !(asked && *asked)) {
    // No Window exists yet to shut the subsystem down, so this path does it by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY leads to a screen)";
    return nullptr;
  }
  // The framebuffer attributes have to be set before the window is created, because its pixel
  // format is chosen then.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  // Width and height fall back separately: 0 x 600 opens as 1280 x 600.
  const int w = config.width > 0 ? config.width : 1280;
  const int h = config.height > 0 ? config.height : 720;

  std::unique_ptr<Window> self(new Window());
  self->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!self->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GLContext ctx = TryContext(self->window_, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
  if (!ctx) {
    ctx = TryContext(self->window_, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    self->gles_ = ctx != nullptr;
  }
  if (!ctx) {
    error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context (") + SDL_GetError() + ")";
    return nullptr;
  }
  self->context_ = ctx;
  self->fullScreen_ = config.fullScreen;
  // glGetString answers only with a current context; a null answer is stored as "?".
  SDL_GL_MakeCurrent(self->window_, ctx);
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  self->glVersion_ = version ? version : "?";
  self->glRenderer_ = renderer ? renderer : "?";
  self->SetVSync(config.vSyncCount);
  return self;
}

// The context goes before its window, and the quit balances the one SDL_InitSubSystem call in
// Open.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* Window::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "none";
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::SetFullScreen(bool fullScreen) {
  if (fullScreen == fullScreen_) return;
  // The flag changes only when SDL agrees, so a refused switch can be tried again.
  if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = fullScreen;
}

void Window::SetSize(int width, int height) {
  if (width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

bool Window::SetVSync(int count) {
  // Out-of-range counts are pulled in: 5 becomes 2 and -7 becomes -1.
  const int wanted = std::clamp(count, -1, 2);
  if (wanted == vSync_) return true;
  // Stored before the driver answers, so a refused mode is not retried, with its warning, every
  // frame. vSync_ therefore holds the mode asked for; SwapInterval tells the one in force.
  vSync_ = wanted;
  if (SDL_GL_SetSwapInterval(wanted) == 0) return true;
  // Every second vblank and adaptive sync are not offered by every driver: fall back to every
  // vblank, then to no sync.
  if (wanted != 0 && wanted != 1) {
    Log::Warning("Window: the driver refused swap interval " + std::to_string(wanted) + ", syncing every vblank");
    if (SDL_GL_SetSwapInterval(1) == 0) return false;
  }
  SDL_GL_SetSwapInterval(0);
  return false;
}

int Window::SwapInterval() const { return SDL_GL_GetSwapInterval(); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

std::vector<Resolution> Window::DisplayModes() const {
  std::vector<Resolution> modes;
  // SDL returns a negative index on failure; the first display is used then.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  // A negative count on failure skips the loop and leads to the single fallback entry.
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
    // SDL reports 0 for an unknown refresh rate. Putting in 60 before the search lets such a mode
    // match a real 60 Hz entry of the same size.
    Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
    if (std::find(modes.begin(), modes.end(), r) == modes.end()) modes.push_back(r);
  }
  if (modes.empty()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    modes.push_back({w, h, 60});
  }
  std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
    // Size means area: 1024 x 768 (786432) comes before 1280 x 720 (921600). Equal areas are
    // ordered by refresh rate.
    if (a.width * a.height != b.width * b.height) return a.width * a.height < b.width * b.height;
    return a.refreshRate < b.refreshRate;
  });
  return modes;
}

}  // namespace lb::frontend
