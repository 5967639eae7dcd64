// What the main menu left alone costs the machine: the windowed game on the display in $DISPLAY
// (an Xvfb server, say), its CPU time (user and system, every thread, from the kernel's account of
// the child) over its wall time, at the main menu and, in the same run, in the school in play for
// comparison. Bar: the menu <= 25 % of one core.
//
// Exit status 1 when the bar fails, 2 when the game cannot run (no display: nothing is measured).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kMenuBar = 0.25;  // of one core
const std::filesystem::path kData = "/tmp/lastbell-bench-menu-cpu";

// Runs the game windowed for `seconds` of its run time and returns its CPU time over its wall time.
bool CpuShare(const std::vector<std::string>& extra, double& share, double& wallSeconds) {
  std::vector<std::string> args = {LASTBELL_BINARY, "--data-dir", kData.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto started = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, LASTBELL_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  share = (seconds(usage.ru_utime) + seconds(usage.ru_stime)) / wallSeconds;
  return true;
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "frontend_menu_cpu: no DISPLAY (start Xvfb and set DISPLAY)\n");
    return 2;
  }
  std::filesystem::remove_all(kData);
  double menu = 0.0, menuWall = 0.0, play = 0.0, playWall = 0.0;
  // The menu draws a few frames a second, so its run time (frame lengths are capped at 0.1 s)
  // passes slower than the wall's: 6 s of it take about 15.
  // A first run fills the data folder (settings, the sound and navmesh caches), as on a player's
  // machine after the first start.
  double warm = 0.0, warmWall = 0.0;
  if (!CpuShare({"--scene", "School", "--seconds", "1"}, warm, warmWall) ||
      !CpuShare({"--seconds", "6"}, menu, menuWall) ||
      !CpuShare({"--scene", "School", "--seconds", "6"}, play, playWall)) {
    std::fprintf(stderr, "frontend_menu_cpu: lastbell did not run\n");
    return 2;
  }
  std::printf("main menu left alone: %5.1f %% of one core over %.1f s (bar <= %.0f %%), start-up included\n",
              100.0 * menu, menuWall, 100.0 * kMenuBar);
  std::printf("the school in play:   %5.1f %% of one core over %.1f s\n", 100.0 * play, playWall);
  std::printf("menu / play: %.2f\n", play > 0.0 ? menu / play : 0.0);
  const bool pass = menu <= kMenuBar;
  std::printf("%s\n", pass ? "all bars met" : "a bar FAILED");
  return pass ? 0 : 1;
}
