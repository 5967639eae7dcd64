/*
 * Turns the argument list into one Options record, or into an error message that a caller must
 * test for before using the options. ParseCommandLine reads the arguments once from left to right,
 * each option checking its own value, and only then checks how the options combine, so their order
 * on the line does not matter to those rules. The number readers refuse anything but a complete
 * number, and a repeated option keeps its last value. The closing steps fill in what a bot or
 * replay run implies.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "building/SceneNames.h"
#include "game/Difficulty.h"
#include "game/GameChoice.h"

namespace app {
namespace {

// A plain decimal: from_chars takes no leading spaces, no "+", no hexadecimal without asking,
// and we take nothing left over.
bool ToDouble(const std::string& s, double& out) {
  double value = 0.0;
  const char* end = s.data() + s.size();
  const auto [stop, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
  // The isfinite test is needed because from_chars reads "inf" and "nan" as numbers. "1e999" is
  // refused through ec as out of range, and "0x10" because reading stops after the 0. A refusal
  // leaves out untouched.
  if (ec != std::errc() || stop != end || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Reads a whole base-10 number. Empty text and a value too large for long long set ec, and "12.5"
// leaves ".5" over, so all three are refused. A minus sign is accepted, which is why callers test
// the lower bound themselves.
bool ToInteger(const std::string& s, long long& out) {
  long long value = 0;
  const char* end = s.data() + s.size();
  const auto [stop, ec] = std::from_chars(s.data(), end, value, 10);
  if (ec != std::errc() || stop != end) return false;
  out = value;
  return true;
}

// Prints limits and values for messages with up to six significant digits: 0.0001 stays "0.0001",
// while 1e7 becomes "1e+07". The longest %g result is far shorter than the buffer.
std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

// The limits and defaults in this text are typed by hand, so a change to MaxRunFrames,
// MaxRunSeconds, MinFrameTime or a default in Options has to be repeated here.
std::string HelpText() {
  return R"(Usage: lastbell [options]

Last Bell: you are locked in a school at night. Get out before she finds you.

Play:
  --scene NAME          start in this scene (default: the main menu; headless: the school)
  --windowed            play in a window (default)
  --fullscreen          play full screen
  --resolution WxH      window size, e.g. 1280x720
  --touch               always show the on-screen touch controls
  --seed N              seed the shared random generator (reproducible runs); "--seed day" is
                        the day's seed, the date as YYYYMMDD (the New game screen's)
  --mode NAME           how she hunts: Practice (the school without her), Easy, Normal, Hard or
                        Nightmare (default: headless Normal; windowed the last one chosen);
                        kept as the New game screen's choice
  --data-dir DIR        keep settings and saves in DIR (also: LASTBELL_DATA_DIR)

Automation:
  --headless            no window and no audio device; fixed frame length
  --frames N            stop after N frames (at most 1000000000)
  --seconds S           stop after S seconds of game time (at most 1e7, and 1000000000 frames)
  --frame-time T        frame length in seconds, 0.0001 to 1 (default 1/60)
  --script FILE         feed input from FILE, one event per line ('#' comments):
                          <time> axis <Name> <value>     held until changed
                          <time> button <Name> down|up
                          <time> tap <Name>              down this frame, up the next
                          <time> key <KeyName> down|up
                          <time> pointer <x> <y>
                          <time> console <command line>  e.g. "2.0 console setpos 0 1 0"
                        names may hold spaces ("axis Mouse X 0.2"); times are seconds of
                        run time from the start (they go on while paused); numbers are
                        plain decimals; axes: Horizontal and Vertical (-1 to 1), Mouse X,
                        Mouse Y and Mouse ScrollWheel (-10 to 10); buttons: Pause,
                        QuickLeft, QuickRight, Sprint, Crouch, Use, Pickup, Fire2; keys:
                        key-code names (W, Space, Mouse0, ...); at most 64 MiB
  --dump FILE           write the game state as JSON when the run ends
  --trace FILE          write the game state as JSON lines during the run, one object per line
                        with the members of --dump (a time series), and a last one at the end
  --trace-every S       seconds of run time between trace lines (default 0.5)
  --screenshot FILE     with --frames N: render N frames, save the last as PNG, exit
  --ai-debug            draw the stalker's debug overlay (as the console's ai_debug 1)
  --bot                 the player bot plays the school to get out (seeded by --seed); the run
                        ends when the player escapes or dies (default length 1200 s); the
                        dump gains a "playtest" report
  --record FILE         with --bot: write the bot's input to FILE as a --script file
  --replay FILE         play a recorded input file back (a script), watched and ended as a
                        bot run; in a window the frame length is fixed (--frame-time)
  --help                show this text

Exit status: 0 on a normal end, non-zero with a message on any error.
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of r, so the options read before the fault travel with the message; a non-empty
  // error is the only sign that they are not to be used.
  auto fail = [&](const std::string& message) {
    r.error = message;
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the current option's value and moves i past it, so the loop does
    // not read it as an option. The text is taken whatever it looks like, so "-5" reaches the
    // number checks. With nothing left it returns false and leaves out as it was.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // Fresh for each option, so an empty v after a failed read means the value was missing or
    // empty, never one left from an earlier option; --seed and --mode rely on this.
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad option later on the line still gives an error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--windowed") {
      o.windowed = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--touch") {
      o.touch = true;
    } else if (a == "--ai-debug") {
      o.aiDebug = true;
    } else if (a == "--frames") {
      long long n = 0;
      // The tests run left to right: n is compared only once a value was present and read. Zero is
      // accepted and is stored as a given count, unlike an absent --frames.
      if (!value(v) || !ToInteger(v, n) || n < 0 || n > MaxRunFrames)
        return fail("--frames needs a whole number of frames from 0 to " + std::to_string(MaxRunFrames));
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ToDouble(v, s) || s < 0 || s > MaxRunSeconds)
        return fail("--seconds needs a number of seconds from 0 to " + Shown(MaxRunSeconds));
      o.seconds = s;
    } else if (a == "--frame-time") {
      double t = 0;
      // The lower bound also keeps frameTime above zero, which the division in the frame limit
      // check below depends on.
      if (!value(v) || !ToDouble(v, t) || t < MinFrameTime || t > 1)
        return fail("--frame-time needs seconds from " + Shown(MinFrameTime) + " to 1");
      o.frameTime = t;
    } else if (a == "--seed") {
      long long n = 0;
      // A missing value leaves v empty and falls to the error branch. "day" is tested before the
      // number reader, which would refuse it; its seed comes from the current time, so the same
      // command line gives another seed on another day.
      if (value(v) && v == "day") {
        o.seed = GameChoice::DaySeed(std::time(nullptr));
      } else if (v.empty() || !ToInteger(v, n) || n < 0 || n > 0xFFFFFFFFll) {
        return fail("--seed needs a whole number from 0 to 4294967295, or \"day\"");
      } else {
        // The range check above keeps n within 32 bits, so the cast loses nothing.
        o.seed = static_cast<unsigned>(n);
      }
    } else if (a == "--mode") {
      // The refused text is quoted only when there was one; a bare --mode gets just the list of
      // modes.
      if (!value(v) || !difficulty::ParseMode(v))
        return fail("--mode needs one of " + difficulty::ModeList() + (v.empty() ? "" : " (not \"" + v + "\")"));
      // Stores the name ModeName gives for the parsed mode, not the typed text. The dereference
      // relies on the check above having parsed the same v.
      o.mode = difficulty::ModeName(*difficulty::ParseMode(v));
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return fail("--script needs a file");
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--record") {
      if (!value(o.recordPath) || o.recordPath.empty()) return fail("--record needs a file");
    } else if (a == "--replay") {
      if (!value(o.replayPath) || o.replayPath.empty()) return fail("--replay needs a file");
    } else if (a == "--dump") {
      if (!value(o.dumpPath)) return fail("--dump needs a file");
    } else if (a == "--trace") {
      if (!value(o.tracePath) || o.tracePath.empty()) return fail("--trace needs a file");
    } else if (a == "--trace-every") {
      double s = 0;
      if (!value(v) || !ToDouble(v, s) || s <= 0) return fail("--trace-every needs seconds above 0");
      o.traceEvery = s;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return fail("--screenshot needs a file");
    } else if (a == "--resolution") {
      if (!value(v)) return fail("--resolution needs WxH, e.g. 1280x720");
      // Splits at the first x: "1280x720" gives x = 4, so "1280" and "720". "1280x720x2" leaves
      // "720x2" for the height, which ToInteger refuses, as it does the empty half of "x720" or
      // "1280x".
      const size_t x = v.find('x');
      long long w = 0, h = 0;
      // The search result is tested first because substr must not be given npos arithmetic, and
      // both halves must be read before w and h are compared. The upper bound of 16384 makes the
      // casts to int lossless.
      if (x == std::string::npos || !ToInteger(v.substr(0, x), w) || !ToInteger(v.substr(x + 1), h) || w < 160 ||
          h < 120 || w > 16384 || h > 16384)
        return fail("--resolution needs WxH, e.g. 1280x720");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else {
      return fail("unknown option " + a + " (see --help)");
    }
  }
  if (o.windowed && o.fullscreen) return fail("--windowed and --fullscreen exclude each other");
  // Tests whether the options were given, not their values, so --frames 0 together with --seconds
  // 5 is refused too.
  if (o.frames && o.seconds) return fail("give --frames or --seconds, not both");
  // Waits until the loop is over because --frame-time may follow --seconds. At the default 1/60
  // the largest --seconds, 1e7, is 6e8 frames and passes; 1e6 seconds at 0.0001 is 1e10 frames and
  // is refused.
  if (o.seconds && *o.seconds / o.frameTime > static_cast<double>(MaxRunFrames))
    return fail("--seconds " + Shown(*o.seconds) + " at --frame-time " + Shown(o.frameTime) + " is " +
                Shown(*o.seconds / o.frameTime) + " frames, more than the limit of " + std::to_string(MaxRunFrames));
  if (!o.screenshotPath.empty() && !o.frames) return fail("--screenshot needs --frames N");
  if (!o.recordPath.empty() && !o.bot) return fail("--record needs --bot");
  if (o.bot && !o.replayPath.empty()) return fail("--bot and --replay exclude each other");
  // Has to run before replayPath is copied into scriptPath below, or every --replay would be
  // refused as if --script had been given.
  if ((o.bot || !o.replayPath.empty()) && !o.scriptPath.empty())
    return fail("--script cannot go with --bot or --replay");
  // From here a replay loads its events the way a script does. replayPath stays set, since
  // GameRun::Start uses it to decide whether to open a session.
  if (!o.replayPath.empty()) o.scriptPath = o.replayPath;
  // The bot plays the school, in a window as headless.
  if ((o.bot || !o.replayPath.empty()) && o.scene.empty()) o.scene = scene_name::School;
  return r;
}

}  // namespace app
