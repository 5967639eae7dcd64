#pragma once
// --trace: the engine's state (the --dump object) written as one JSON line every `every` seconds
// of run time, so a run reads as a time series. Each line goes to the file as it is taken (a long
// run holds none of them in memory); Finish adds a last line for the run's end when the run went
// on after the last sample, and flushes.
#include <fstream>
#include <string>

namespace lb {
class Engine;
}  // namespace lb

namespace app {

class TraceWriter {
 public:
  // Opens (truncates) `path`. False with `error` filled when it cannot be written.
  bool Open(const std::string& path, double everySeconds, std::string& error);
  bool active() const { return file_.is_open(); }
  // After a frame: writes a line when `runTime` (seconds from the start) reached the next sample.
  void AfterFrame(const lb::Engine& engine, double runTime);
  // Writes the end-of-run line when due and closes. False when a write failed.
  bool Finish(const lb::Engine& engine, double runTime);
  long long linesWritten() const { return lines_; }

 private:
  void WriteLine(const lb::Engine& engine, double runTime);

  std::ofstream file_;
  std::string path_;
  double every_ = 0.5;
  double nextSample_ = 0.5;
  double lastWritten_ = -1.0;
  long long lines_ = 0;
};

}  // namespace app
