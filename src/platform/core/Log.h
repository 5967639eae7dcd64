#pragma once
// The debug log: three levels, exact texts, counters for the run summary, and capture for tests.
// It is a process-wide store and may be written from the background save and config writers.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Number of warnings and errors written since start-up (or the last ResetCounts).
  static int ErrorCount();
  static int WarningCount();
  static void ResetCounts();

  // Lines at or above this level are echoed to stderr (default: Info). Capture is unaffected.
  static void SetEchoLevel(LogLevel level);
  static void SetEcho(bool on);

  static const char* LevelName(LogLevel level);

 private:
  friend class LogCapture;
  static void AddSink(class LogCapture* sink);
  static void RemoveSink(class LogCapture* sink);
};

// Collects every log line written while it lives. Nested captures all receive each line.
// Echo to stderr is silenced while a quiet capture is alive.
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  bool Contains(LogLevel level, std::string_view text) const;  // exact text
  bool ContainsSubstring(LogLevel level, std::string_view part) const;
  int Count(LogLevel level) const;
  int CountText(LogLevel level, std::string_view text) const;
  void Clear();
  bool quiet() const { return quiet_; }

 private:
  friend class Log;
  void Receive(LogLevel level, std::string_view text);
  bool quiet_;
  std::vector<LogEntry> entries_;
};

}  // namespace lb
