/*
 * Plays the real game headless with a bot at the controls for a set length of game time and
 * reports what went wrong. RunSoak reads the level layout, starts the engine, then for each frame
 * lets the bot set its input, steps the engine and passes the resulting state to two monitors. The
 * monitors write straight into the shared report, keeping the first place of each fault and the
 * longest stuck spans. Log lines and memory samples are taken about once a minute, and frame cost
 * is compared between an early and a late window. The format functions turn a finished report into
 * text.
 */
#include "soak/SoakRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "building/AIRoom.h"
#include "content/SchoolLayout.h"
#include "game/Drevn_GameManager.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/Footsteps.h"
#include "player/HealthManager.h"
#include "player/PlayerConsoleCommands.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "support/AllocationCounter.h"

namespace soak {
namespace {

constexpr float kFeetBelowRoot = 1.0f;   // capsule centre above the feet, metres
constexpr float kMargin = 0.6f;          // slack for the capsule radius and skin, metres
constexpr double kWarmUpSeconds = 10.0;  // memory and frame cost are measured after this
// Length of both cost windows: the early one covers 10 s to 70 s, the late one up to the last 60 s
// of the run.
constexpr double kCostWindowSeconds = 60.0;
constexpr double kStuckMoveMetres = 1.5;  // moving this far ends a stuck span
constexpr size_t kMaxLogLines = 40;
constexpr float kRampClimbLimit = 0.8f;  // metres above the floor on a too-steep ramp

// Reads Linux's procfs. The six characters of "VmRSS:" are cut off, and stol skips the blanks and
// stops before the unit. Where the file or the line does not exist the result is 0.
long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

bool Finite(const lb::Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Flat footprint of a box, shrunk by `inset` on every side.
bool InFootprint(const lb::Vector3& centre, const lb::Vector3& size, const lb::Vector3& p, float inset) {
  // Height is ignored. With a box 4 m wide and an inset of 0.6 the point must be less than 1.4 m
  // from the centre; a box 1.2 m wide or narrower then contains no point at all.
  return std::fabs(p.x - centre.x) < size.x * 0.5f - inset && std::fabs(p.z - centre.z) < size.z * 0.5f - inset;
}

// Everything the monitor needs to know about the building, from the layout.
struct Bounds {
  content::LayoutRect outer;
  std::vector<content::LayoutRect> extraFloors;  // porches: ground outside the outer walls
  content::LayoutRect basement;
  // Stays at this value when the layout has no basement. The lowest-floor check and the "basement"
  // feature use it without asking hasBasement.
  float basementFloor = -9.0f;
  bool hasBasement = false;
  float roof = 3.0f;
  std::vector<content::LayoutBox> lowCeilings;  // low passages and crawl tunnels
  std::vector<content::LayoutVolume> water;
  std::vector<content::LayoutBox> ramps;
};

Bounds ReadBounds(const content::SchoolLayout& layout) {
  Bounds b;
  b.outer = layout.outer.rect;
  b.extraFloors.push_back(layout.exit.porch);
  b.roof = layout.outer.height;
  if (!layout.basements.empty()) {
    b.hasBasement = true;
    b.basement = layout.basements.front().rect;
    b.basementFloor = layout.basements.front().floorY;
  }
  b.lowCeilings = layout.lowPassages;
  b.water = layout.water;
  b.ramps = layout.ramps;
  return b;
}

// Judges the player's position after each engine step against the layout. It keeps references to
// the bounds and the report, so both must outlive it.
class Monitor {
 public:
  Monitor(const Bounds& bounds, SoakReport& report) : b_(bounds), r_(report) {}

  void Frame(double now, const PlayerController& player, const bot::SoakBot& bot, bool paused) {
    const lb::Vector3 p = player.transform().position();
    // Leaves before previous_ is updated: a single NaN would otherwise turn the walked distance
    // into NaN for the rest of the run.
    if (!Finite(p)) {
      Fault("nan", now, p);
      return;
    }
    const lb::Vector3 feet{p.x, p.y - kFeetBelowRoot, p.z};
    // The first frame has nothing to compare with and adds no distance. Only x and z count, so
    // climbing a ladder or falling adds nothing.
    if (havePrevious_) {
      const float dx = p.x - previous_.x, dz = p.z - previous_.z;
      r_.distance += std::sqrt(dx * dx + dz * dz);
    }
    previous_ = p;
    havePrevious_ = true;
    r_.finalPosition = p;

    // Inside the walls (or on the porch), between the lowest floor and the roof.
    bool inside = b_.outer.Contains(p.x, p.z) || Near(b_.outer, p);
    for (const content::LayoutRect& r : b_.extraFloors) inside = inside || Near(r, p);
    if (!inside || feet.y > b_.roof + kMargin) Fault("outside the building", now, p);
    const bool overBasement = b_.hasBasement && Near(b_.basement, p);
    // Feet down to -0.6 m are tolerated everywhere; deeper than that is allowed only above the
    // basement's rectangle, which includes the shaft and its ladder.
    if (feet.y < -kMargin && !overBasement) Fault("under the main floor", now, p);
    if (feet.y < b_.basementFloor - kMargin) Fault("under the basement floor", now, p);

    // Standing is refused under a low ceiling; a standing capsule there went through it.
    for (const content::LayoutBox& c : b_.lowCeilings) {
      const float bottom = c.center.y - c.size.y * 0.5f;
      // Shrinking the footprint by the margin skips a capsule that merely touches the edge, and
      // feet above the underside mean the player is over the box, not beneath it.
      if (!InFootprint(c.center, c.size, p, kMargin) || feet.y > bottom) continue;
      if (player.state == 0) Fault("standing under " + c.name, now, p);
      // Under a very low box crouching is not enough. A box centred at 1.5 m and 1 m high has its
      // underside at 1.0 m, below 1.2, so any state other than prone (2) is a fault.
      if (bottom < 1.2f && player.state != 2) Fault("not prone under " + c.name, now, p);
      r_.features.insert(c.name);
    }

    // A ramp steeper than the slope limit is not climbed: the feet stay near its foot.
    for (const content::LayoutBox& ramp : b_.ramps) {
      // Doubling z also watches the ground before and behind the ramp: one 4 m long is watched 4 m
      // either way from its centre. This relies on ramps running along z.
      if (InFootprint(ramp.center, {ramp.size.x, 0.0f, ramp.size.z * 2.0f}, p, 0.0f) && feet.y > kRampClimbLimit) {
        Fault("up " + ramp.name, now, p);
      }
    }

    if (player.currentRoom) r_.rooms.insert(player.currentRoom->roomName);
    if (player.onLadder) r_.features.insert("ladder");
    if (player.isInLocker) r_.features.insert("locker");
    if (player.state == 1) r_.features.insert("crouched");
    if (player.state == 2) r_.features.insert("prone");
    if (player.footsteps && player.footsteps->inWater) r_.features.insert("in water");
    for (const content::LayoutVolume& w : b_.water) {
      // Goes by the layout alone: feet within half a metre of the volume's bottom. "in water"
      // above comes from the game's own footsteps, so the two features together show whether the
      // game noticed the water.
      if (InFootprint(w.center, w.size, p, 0.0f) && std::fabs(feet.y - (w.center.y - w.size.y * 0.5f)) < 0.5f) {
        r_.features.insert("water area");
      }
    }
    if (feet.y < b_.basementFloor + 1.0f) r_.features.insert("basement");
    r_.lowestHealth = std::min(r_.lowestHealth, player.GetHealth());

    // Stuck: asking to move while free to, without getting anywhere.
    const bool trying = bot.wantsToMove() && player.controllable && !paused;
    // The anchor is the place where the current span began. It moves when the bot is not trying or
    // has got more than 1.5 m away, so pacing within that circle still counts as stuck. Anchored
    // at 20 s and still near at 32 s gives a span of 12 s, recorded with the errand of the latest
    // frame.
    if (!trying || lb::Vector3::Distance(p, anchor_) > kStuckMoveMetres) {
      anchor_ = p;
      anchorTime_ = now;
    } else if (now - anchorTime_ > r_.longestStuckSeconds) {
      r_.longestStuckSeconds = now - anchorTime_;
      r_.longestStuckAt = p;
      r_.longestStuckErrand = bot.errandName();
    }
  }

 private:
  // Widens the rectangle by the margin, the opposite of InFootprint's inset, so a capsule pressed
  // against an outer wall is not reported as outside.
  bool Near(const content::LayoutRect& r, const lb::Vector3& p) const {
    return p.x >= r.xMin - kMargin && p.x <= r.xMax + kMargin && p.z >= r.zMin - kMargin && p.z <= r.zMax + kMargin;
  }
  void Fault(const std::string& what, double now, const lb::Vector3& p) {
    // The first lookup creates an entry with count 0, and only then are time and position stored.
    // Later frames just raise the count, so it tells how many frames the fault lasted, not how
    // often it began.
    SoakFault& f = r_.faults[what];
    if (f.count++ == 0) {
      f.what = what;
      f.time = now;
      f.position = p;
    }
  }

  const Bounds& b_;
  SoakReport& r_;
  lb::Vector3 previous_;
  bool havePrevious_ = false;
  lb::Vector3 anchor_;
  double anchorTime_ = 0.0;
};

// Watches the stalker every frame: her state's time, her stuck spans, how close she came.
class StalkerMonitor {
 public:
  explicit StalkerMonitor(StalkerWatch& watch) : w_(watch) {}

  void Frame(double now, double frameTime, const VelmoraController& she) {
    w_.present = true;
    w_.waypointArrivals = she.waypointArrivals;
    w_.stuckGiveUps = she.stuckGiveUps;
    const lb::Vector3 here = she.transform().position();
    const AIState state = she.state();
    // The first frame has no earlier state and is not a change. The state is followed while she is
    // inactive too, so a change made then is counted.
    if (haveState_ && state != lastState_) ++w_.transitions;
    lastState_ = state;
    haveState_ = true;
    // Inactive time goes into neither the active total nor a state, and moving the anchor along
    // keeps it out of her stuck spans.
    if (!she.isActive) {
      anchor_ = here;
      anchorTime_ = now;
      return;
    }
    w_.activeSeconds += frameTime;
    // The state's number is the index, so stateSeconds needs a slot for every AIState value.
    w_.stateSeconds[static_cast<size_t>(state)] += frameTime;
    if (she.aI) w_.closestToPlayer = std::min(w_.closestToPlayer, she.aI->GetPlayerDistance());
    const lb::NavMeshAgent* agent = she.playerAgent.get();
    // She can only be stuck on the way somewhere: with a destination more than a metre off and an
    // agent that is not stopped. Waiting or having arrived resets the span in the test below.
    const bool underway = agent && she.HasDestination() && !agent->isStopped &&
                          lb::Vector3::Distance(agent->destination(), here) > kArrivedMetres;
    if (!underway || lb::Vector3::Distance(here, anchor_) >= StalkerWatch::kStuckMetres) {
      anchor_ = here;
      anchorTime_ = now;
    } else if (now - anchorTime_ > w_.longestStuckSeconds) {
      w_.longestStuckSeconds = now - anchorTime_;
      w_.longestStuckStart = anchorTime_;
      w_.longestStuckAt = here;
      w_.longestStuckState = state;
    }
  }

 private:
  static constexpr float kArrivedMetres = 1.0f;  // nearer than this to her destination she is there
  StalkerWatch& w_;
  lb::Vector3 anchor_;
  double anchorTime_ = 0.0;
  AIState lastState_ = AIState::Idle;
  bool haveState_ = false;
};

// Moves the captured warnings and errors into the report and forgets the rest, so a long run
// does not keep every informational line in memory.
void DrainLog(lb::LogCapture& capture, SoakReport& report) {
  for (const lb::LogEntry& e : capture.Entries()) {
    if (e.level == lb::LogLevel::Info) continue;
    const std::string line = std::string(lb::Log::LevelName(e.level)) + ": " + e.text;
    // A repeated message is kept once, and the cap also bounds this linear search to 40 lines. The
    // report's error and warning totals come from the log's own counters, so they include what is
    // dropped here.
    if (report.logLines.size() < kMaxLogLines &&
        std::find(report.logLines.begin(), report.logLines.end(), line) == report.logLines.end()) {
      report.logLines.push_back(line);
    }
  }
  capture.Clear();
}

// The priming session and the measured run both start from these options, so they share the seed
// and the data folder.
app::Options RunOptions(const SoakOptions& o) {
  app::Options options;
  options.headless = true;
  options.seed = o.seed;
  options.frameTime = o.frameTime;
  options.dataDir = o.dataDir;
  return options;
}

}  // namespace

SoakReport RunSoak(const SoakOptions& o) {
  SoakReport report;
  const content::LayoutLoadResult layout =
      content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
  if (!layout.layout) {
    report.startError = "cannot read the layout: " + layout.error;
    return report;
  }
  if (o.dataDir.empty()) {
    report.startError = "the soak needs a data folder";
    return report;
  }
  // A one-second session in the same folder leaves behind what the game stores at a first start,
  // so the measured run begins as a later one. Its log capture ends with this block, before the
  // main capture starts.
  if (o.prime) {
    app::Options first = RunOptions(o);
    first.seconds = 1.0;
    lb::LogCapture quiet;
    if (app::RunHeadless(first) != 0) {
      report.startError = "the first session did not end normally";
      return report;
    }
  }

  lb::LogCapture capture;
  // Drops the counts of the priming session. It comes before the engine is created, so messages
  // from start-up belong to this run.
  lb::Log::ResetCounts();
  std::string error;
  const app::Options options = RunOptions(o);
  std::unique_ptr<lb::Engine> engine = app::CreateGameEngine(options, error);
  if (!engine || !engine->scenes().LoadSceneNow(app::StartScene(options))) {
    report.startError = "cannot start the game: " + error;
    return report;
  }
  // Her knife would cut a long run short: the bot plays on without taking damage (the run is about
  // staying clean, not about surviving her; a neck break still ends it). Restored when the run ends.
  struct GodForTheRun {
    // The initialiser reads the old value before the constructor's body sets the new one. The
    // destructor puts it back on every return below, and before the engine is destroyed, since
    // `god` is declared after it.
    bool before = player_cvars::cvar_god.value();
    GodForTheRun() { player_cvars::cvar_god.Set(true); }
    ~GodForTheRun() { player_cvars::cvar_god.Set(before); }
  } god;

  const Bounds bounds = ReadBounds(*layout.layout);
  bot::SoakBot bot(*engine, *layout.layout, o.seed);
  std::ostringstream kept;
  std::ofstream file;
  // A script path takes precedence over keepScript; the recording then goes to the file alone and
  // report.script stays empty.
  if (!o.scriptPath.empty()) {
    file.open(o.scriptPath, std::ios::binary | std::ios::trunc);
    if (!file) {
      report.startError = "cannot write " + o.scriptPath;
      return report;
    }
    bot.RecordTo(&file);
  } else if (o.keepScript) {
    bot.RecordTo(&kept);
  }
  Monitor monitor(bounds, report);
  StalkerMonitor stalkerMonitor(report.stalker);
  const lb::Ref<VelmoraController> she = engine->FindObjectOfType<VelmoraController>();
  // Rounded, not cut off: 60 s at 0.02 s a frame must give 3000 frames even if the division lands
  // just below that.
  const long long frames = static_cast<long long>(std::llround(o.seconds / o.frameTime));
  const float frameTime = static_cast<float>(o.frameTime);
  // Keeps the late window clear of the early one. A 600 s run has it from 540 s, a 100 s run from
  // 70 s, and a run of 70 s or less gets no late frames, which leaves its late figures at zero.
  const double lateStart = std::max(kWarmUpSeconds + kCostWindowSeconds, o.seconds - kCostWindowSeconds);
  double earlyMicros = 0.0, lateMicros = 0.0;
  long long earlyFrames = 0, lateFrames = 0;
  double nextSample = kWarmUpSeconds;

  for (long long f = 0; f < frames && !engine->quitRequested(); ++f) {
    const double now = static_cast<double>(f) * o.frameTime;
    // The bot acts before the step so that its input is in place when the engine reads it.
    bot.Tick(now);
    const bool late = now >= lateStart;
    // Counting starts after the bot's tick and stops before the monitors run, so the heap figure
    // covers the engine's step and not the test's own work.
    if (late) testing_support::AllocationCounter::Start();
    const auto start = std::chrono::steady_clock::now();
    engine->Step(frameTime);
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (late) report.allocationsLate += testing_support::AllocationCounter::Stop();
    ++report.frames;
    if (now >= kWarmUpSeconds && now < kWarmUpSeconds + kCostWindowSeconds) {
      earlyMicros += micros;
      ++earlyFrames;
    }
    if (late) {
      lateMicros += micros;
      ++lateFrames;
    }

    const bool paused = Drevn_GameManager::instance && Drevn_GameManager::instance->isPaused;
    if (const PlayerController* player = engine->FindObjectOfType<PlayerController>()) {
      monitor.Frame(now, *player, bot, paused);
    }
    if (she) stalkerMonitor.Frame(now, o.frameTime, *she);
    // Dead: the death screen is up, or health ran out (no death screen comes up yet when
    // nothing of the stalker's capture sequences is in the scene).
    const Drevn_GameManager* gm = Drevn_GameManager::Current();
    const HealthManager* health = engine->FindObjectOfType<HealthManager>();
    // Tested after the monitors, so the frame of the death is still judged and counted before the
    // loop ends.
    if ((gm && gm->PlayerDeadPanel && gm->PlayerDeadPanel->activeSelf()) || (health && health->isDead)) {
      report.died = true;
      report.deathTime = now;
      break;
    }
    // The first sample falls at 10 s, then one every 60 s: 70, 130 and so on. The log is drained
    // at the same pace, which limits how much the capture holds.
    if (now >= nextSample) {
      const long kb = ResidentKb();
      if (report.rssSamples.empty()) report.rssAfterWarmUpKb = kb;
      report.rssSamples.emplace_back(now, kb);
      report.rssPeakKb = std::max(report.rssPeakKb, kb);
      nextSample += 60.0;
      DrainLog(capture, report);
    }
  }
  // Uses the frames really stepped, so a run ended by death or a quit request reports its true
  // length, not the one asked for.
  report.seconds = static_cast<double>(report.frames) * o.frameTime;
  report.rssEndKb = ResidentKb();
  report.rssPeakKb = std::max(report.rssPeakKb, report.rssEndKb);
  // A run that ended before the 10 s mark took no sample, so its end value stands in.
  if (report.rssAfterWarmUpKb == 0) report.rssAfterWarmUpKb = report.rssEndKb;
  report.frameMicrosEarly = earlyFrames ? earlyMicros / static_cast<double>(earlyFrames) : 0.0;
  report.frameMicrosLate = lateFrames ? lateMicros / static_cast<double>(lateFrames) : 0.0;
  report.lateFrames = lateFrames;
  // Picks up what was logged since the last sample; without it the final stretch, up to a whole
  // minute, would be absent from the listed lines.
  DrainLog(capture, report);
  report.errors = lb::Log::ErrorCount();
  report.warnings = lb::Log::WarningCount();
  report.bot = bot.counters();
  report.script = kept.str();
  return report;
}

std::string FormatStalker(const StalkerWatch& w) {
  if (!w.present) return "stalker: not in the scene\n";
  std::ostringstream s;
  char line[256];
  std::snprintf(line, sizeof line,
                "stalker: active %.1f s, %d state changes, %d waypoint arrivals, %d give-ups, closest to the "
                "player %.1f m\n",
                w.activeSeconds, w.transitions, w.waypointArrivals, w.stuckGiveUps,
                static_cast<double>(w.closestToPlayer));
  s << line;
  s << "stalker states (s):";
  for (int i = 0; i < kAIStateCount; ++i) {
    const double seconds = w.stateSeconds[static_cast<size_t>(i)];
    // States she spent no time in are left out. The percentage is of her active time: 30 s out of
    // 120 s prints as 25.0%.
    if (seconds <= 0.0) continue;
    std::snprintf(line, sizeof line, " %s %.1f (%.1f%%)", std::string(AIStateName(static_cast<AIState>(i))).c_str(),
                  seconds, w.activeSeconds > 0 ? 100.0 * seconds / w.activeSeconds : 0.0);
    s << line;
  }
  // The leading newline closes the list of states above, which is written without one.
  std::snprintf(line, sizeof line, "\nstalker longest stuck span: %.1f s from %.1f s at (%.1f, %.1f, %.1f) in %s\n",
                w.longestStuckSeconds, w.longestStuckStart, static_cast<double>(w.longestStuckAt.x),
                static_cast<double>(w.longestStuckAt.y), static_cast<double>(w.longestStuckAt.z),
                std::string(AIStateName(w.longestStuckState)).c_str());
  s << line;
  return s.str();
}

std::string FormatSummary(const SoakReport& r) {
  std::ostringstream s;
  char line[256];
  // After a failed start the remaining fields were not filled in, so the reason is the whole
  // summary.
  if (!r.startError.empty()) return "soak did not start: " + r.startError + "\n";
  std::snprintf(line, sizeof line, "soak: %.1f s of game time in %lld frames, %.0f m walked\n", r.seconds, r.frames,
                static_cast<double>(r.distance));
  s << line;
  s << "log: " << r.errors << " errors, " << r.warnings << " warnings\n";
  for (const std::string& l : r.logLines) s << "  " << l << "\n";
  s << "faults: " << (r.faults.empty() ? "none" : "") << "\n";
  for (const auto& [kind, f] : r.faults) {
    // The number is frames: at 0.02 s a frame, 50 frames mean the fault lasted one second in
    // total. snprintf cuts a line that does not fit the buffer instead of writing past it.
    std::snprintf(line, sizeof line, "  %s: %d frames, first at %.2f s at (%.2f, %.2f, %.2f)\n", kind.c_str(), f.count,
                  f.time, static_cast<double>(f.position.x), static_cast<double>(f.position.y),
                  static_cast<double>(f.position.z));
    s << line;
  }
  std::snprintf(line, sizeof line, "longest stuck while trying to move: %.1f s at (%.1f, %.1f, %.1f) during \"%s\"\n",
                r.longestStuckSeconds, static_cast<double>(r.longestStuckAt.x), static_cast<double>(r.longestStuckAt.y),
                static_cast<double>(r.longestStuckAt.z), r.longestStuckErrand.c_str());
  s << line;
  s << "rooms visited (" << r.rooms.size() << "):";
  for (const std::string& room : r.rooms) s << " " << room;
  s << "\nfeatures:";
  for (const std::string& f : r.features) s << " " << f;
  std::snprintf(line, sizeof line, "\nlowest health %.1f%s\n", static_cast<double>(r.lowestHealth),
                r.died ? ", died" : "");
  s << line;
  if (r.died) {
    std::snprintf(line, sizeof line, "died at %.2f s\n", r.deathTime);
    s << line;
  }
  const bot::SoakBotCounters& b = r.bot;
  s << "bot: " << b.errands << " errands (" << b.errandsReached << " reached, " << b.errandsGivenUp << " given up), "
    << b.pauses << " pauses, " << b.stanceTaps << " stance taps, " << b.leans << " leans, " << b.shaftDrops
    << " drops into the basement, " << b.ladderClimbs << " ladder climbs\n";
  s << FormatStalker(r.stalker);
  std::snprintf(line, sizeof line, "memory: VmRSS %ld kB after warm-up, %ld kB at the end, %ld kB peak\n",
                r.rssAfterWarmUpKb, r.rssEndKb, r.rssPeakKb);
  s << line;
  s << "memory samples (s: kB):";
  for (const auto& [t, kb] : r.rssSamples) s << " " << static_cast<long>(t) << ": " << kb;
  s << "\n";
  // A ratio above 1 means frames got dearer during the run: 30 us early and 45 us late gives 1.50.
  // Without early frames it prints 0.00, avoiding a division by zero.
  std::snprintf(line, sizeof line, "frame cost: %.1f us early, %.1f us late (ratio %.2f)\n", r.frameMicrosEarly,
                r.frameMicrosLate, r.frameMicrosEarly > 0 ? r.frameMicrosLate / r.frameMicrosEarly : 0.0);
  s << line;
  // The average is per late frame, and the guard covers runs too short to have had one.
  std::snprintf(line, sizeof line, "heap allocations in the late frames: %ld (%.2f per frame)\n", r.allocationsLate,
                r.lateFrames ? static_cast<double>(r.allocationsLate) / static_cast<double>(r.lateFrames) : 0.0);
  s << line;
  std::snprintf(line, sizeof line, "final position (%.3f, %.3f, %.3f)\n", static_cast<double>(r.finalPosition.x),
                static_cast<double>(r.finalPosition.y), static_cast<double>(r.finalPosition.z));
  s << line;
  return s.str();
}

}  // namespace soak
