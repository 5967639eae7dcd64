/*
 * Sends each log line to the registered captures and then, if allowed, to stderr. One process-wide
 * state holds the sinks, echo settings and counters. A capture registers itself on construction
 * and leaves on destruction, and its entries are guarded by the same mutex as the sink list. The
 * counters are atomic and are read without that mutex.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/core/RichText.h"

namespace lb {
namespace {

struct LogState {
  std::mutex mutex;
  // Not owned: each capture must stay alive while its pointer is listed here.
  std::vector<LogCapture*> sinks;
  std::atomic<int> errors{0};
  std::atomic<int> warnings{0};
  LogLevel echoLevel = LogLevel::Info;
  bool echo = true;
  std::string plain;  // the echoed line without markup, kept to reuse its buffer
  LogState() { plain.reserve(512); }
};

// Built on first use, so logging works even during the static initialisation of other files.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Error) s.errors++;
  if (level == LogLevel::Warning) s.warnings++;
  // Held through delivery and echo, so lines from different threads reach the sinks and stderr in
  // one order. The mutex is not recursive, so nothing called below may log or query a capture.
  std::lock_guard lock(s.mutex);
  bool quiet = false;
  for (LogCapture* sink : s.sinks) {
    sink->Receive(level, text);
    // The loop runs on after a quiet sink is found, because every capture must receive the line;
    // one quiet capture is enough to stop the echo.
    quiet = quiet || sink->quiet();
  }
  // The comparison relies on LogLevel being declared in rising severity: an echo level of Warning
  // drops Info and keeps Error.
  if (s.echo && !quiet && level >= s.echoLevel) {
    // The terminal shows the line without its colour markup; sinks get the exact text.
    StripRichTextTags(text, s.plain);
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), s.plain.c_str());
  }
}

int Log::ErrorCount() { return State().errors.load(); }
int Log::WarningCount() { return State().warnings.load(); }
void Log::ResetCounts() {
  State().errors = 0;
  State().warnings = 0;
}
void Log::SetEchoLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().echoLevel = level;
}
void Log::SetEcho(bool on) {
  std::lock_guard lock(State().mutex);
  State().echo = on;
}
void Log::AddSink(LogCapture* sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(sink);
}
// Waits for a Write in progress, so once this returns no thread can still be delivering to the
// sink.
void Log::RemoveSink(LogCapture* sink) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

// Called by Write with the mutex already held, so it must not lock. The text is copied because the
// view may not outlive the call.
void LogCapture::Receive(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

// Returns a copy, which stays valid while other threads go on logging.
std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(State().mutex);
  return entries_;
}

// Takes no lock itself: CountText does, and locking twice would deadlock.
bool LogCapture::Contains(LogLevel level, std::string_view text) const { return CountText(level, text) > 0; }

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
  std::lock_guard lock(State().mutex);
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

int LogCapture::CountText(LogLevel level, std::string_view text) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const LogEntry& e) { return e.level == level && e.text == text; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(State().mutex);
  entries_.clear();
}

}  // namespace lb
