#include "app/WindowedRunner.h"

#include <cstdio>

namespace app {

int RunWindowed(const Options&) {
  std::fprintf(stderr, "lastbell: the windowed game is not built yet; run with --headless (see --help)\n");
  return 1;
}

}  // namespace app
