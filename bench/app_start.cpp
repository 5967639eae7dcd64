// The whole process of `lastbell --headless --frames 1`, cold (no Cache/ folder: sounds and the
// navmesh made afresh) and cached (the folder a first run left), 7 runs of each interleaved so the
// machine's load falls on both alike; medians, and each split by phase from the game's own marks
// (LASTBELL_START_PHASES): process start to main() (loading and linking the program), the engine
// (settings, sound recipes), the scene (build, navmesh, start-up steps), the frame, the files
// (saves, config, preferences, dump) and the exit. Bars: cold <= 100 ms, cached <= 30 ms.
//
// Exit status 1 when a bar fails.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/Percentile.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;
constexpr double kColdBarMs = 100.0;
constexpr double kCachedBarMs = 30.0;
const std::filesystem::path kData = "/tmp/lastbell-bench-app-start";
const std::array<const char*, 6> kPhases = {"main", "engine", "scene", "frames", "files", "exit"};

// One run's whole time and the time spent in each phase (milliseconds), by phase name.
struct Run {
  double totalMs = 0.0;
  std::map<std::string, double> phaseMs;
};

long long Nanos(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

bool RunOnce(Run& out) {
  const std::string data = kData.string();
  const char* argv[] = {LASTBELL_BINARY, "--headless", "--frames", "1", "--data-dir", data.c_str(), nullptr};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("LASTBELL_START_PHASES=1");
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t pid = 0;
  const Clock::time_point started = Clock::now();
  const int spawned = posix_spawn(&pid, LASTBELL_BINARY, &actions, nullptr, const_cast<char**>(argv), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return false;
  }
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  const bool ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const Clock::time_point ended = Clock::now();
  out = Run{};
  out.totalMs = std::chrono::duration<double, std::milli>(ended - started).count();
  long long previous = Nanos(started);
  for (const char* phase : kPhases) {
    long long at = Nanos(ended);
    if (std::strcmp(phase, "exit") != 0) {
      const std::string key = std::string("phase ") + phase + " ";
      const size_t pos = text.find(key);
      if (pos == std::string::npos) return false;
      at = std::stoll(text.substr(pos + key.size()));
    }
    out.phaseMs[phase] = static_cast<double>(at - previous) / 1e6;
    previous = at;
  }
  return ok;
}

void Print(const char* label, const std::vector<Run>& runs, double bar) {
  std::vector<double> totals;
  totals.reserve(runs.size());
  for (const Run& r : runs) totals.push_back(r.totalMs);
  std::printf("%-7s median %6.1f ms (bar <= %.0f ms); runs:", label, bench_support::Percentile(totals, 0.5), bar);
  for (double t : totals) std::printf(" %.0f", t);
  std::printf("\n        phases (medians, ms):");
  for (const char* phase : kPhases) {
    std::vector<double> v;
    v.reserve(runs.size());
    for (const Run& r : runs) v.push_back(r.phaseMs.at(phase));
    std::printf(" %s %.1f", phase, bench_support::Percentile(v, 0.5));
  }
  std::printf("\n");
}

}  // namespace

int main() {
  std::filesystem::remove_all(kData);
  Run first;
  // A first run writes the settings and preferences, so every timed run starts from the same folder.
  if (!RunOnce(first)) {
    std::fprintf(stderr, "app_start: lastbell did not run\n");
    return 2;
  }
  std::vector<Run> cold, cached;
  for (int i = 0; i < kRuns; ++i) {
    std::filesystem::remove_all(kData / "Cache");
    Run r;
    if (!RunOnce(r)) return 2;
    cold.push_back(r);
    if (!RunOnce(r)) return 2;
    cached.push_back(r);
  }
  std::printf("lastbell --headless --frames 1, whole process, %d interleaved runs each\n", kRuns);
  Print("cold", cold, kColdBarMs);
  Print("cached", cached, kCachedBarMs);
  std::vector<double> c, k;
  c.reserve(cold.size());
  k.reserve(cached.size());
  for (const Run& r : cold) c.push_back(r.totalMs);
  for (const Run& r : cached) k.push_back(r.totalMs);
  const double coldMs = bench_support::Percentile(c, 0.5), cachedMs = bench_support::Percentile(k, 0.5);
  std::printf("cached / cold: %.2f\n", cachedMs / coldMs);
  const bool pass = coldMs <= kColdBarMs && cachedMs <= kCachedBarMs;
  std::printf("%s\n", pass ? "all bars met" : "a bar FAILED");
  return pass ? 0 : 1;
}
