// Without a display the window does not open on SDL's invisible driver unless the run asked for
// it: a player gets a clear error instead of a game playing unseen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "frontend/Window.h"

namespace {

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Window, WithoutADisplayOnlyAnAskedForOffscreenWindowOpens) {
  ScopedEnv noX("DISPLAY", nullptr);
  ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
  lb::frontend::WindowConfig config;
  config.width = 64;
  config.height = 64;
  config.hidden = true;
  std::string error;
  {
    ScopedEnv notAsked("SDL_VIDEODRIVER", nullptr);
    EXPECT_EQ(lb::frontend::Window::Open(config, error), nullptr);
    EXPECT_NE(error.find("no display available"), std::string::npos) << error;
  }
  ScopedEnv asked("SDL_VIDEODRIVER", "offscreen");
  error.clear();
  auto window = lb::frontend::Window::Open(config, error);
  EXPECT_NE(window, nullptr) << error;
}

}  // namespace
