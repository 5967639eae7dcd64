#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "platform/audio/SoundRecipes.h"

int main(int argc, char** argv) {
  app::MarkPhase("main");
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lastbell: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.headless) {
    // Nothing is heard: the sounds are made as silence of their lengths, so timing is the same.
    lb::SoundRecipes::SetSamplesWanted(false);
    const int status = app::RunHeadless(parsed.options, app::RunEnd::LeftToProcessExit);
    // Every file is written; the objects, threads and memory left are the system's to reclaim.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return app::RunWindowed(parsed.options);
}
