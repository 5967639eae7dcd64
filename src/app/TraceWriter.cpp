#include "app/TraceWriter.h"

#include "platform/core/Engine.h"
#include "platform/storage/JsonFile.h"

namespace app {
namespace {

// Frame lengths add up with rounding error: a sample due at 1.5 s is taken by the frame that ends
// within this of it.
constexpr double kTimeSlack = 1e-6;

}  // namespace

bool TraceWriter::Open(const std::string& path, double everySeconds, std::string& error) {
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    error = "cannot write trace file " + path;
    return false;
  }
  path_ = path;
  every_ = everySeconds > 0.0 ? everySeconds : 0.5;
  nextSample_ = every_;
  return true;
}

void TraceWriter::AfterFrame(const lb::Engine& engine, double runTime) {
  if (!active() || runTime + kTimeSlack < nextSample_) return;
  WriteLine(engine, runTime);
  // One line per frame at most; a long frame skips the samples it jumped over.
  while (nextSample_ <= runTime + kTimeSlack) nextSample_ += every_;
}

bool TraceWriter::Finish(const lb::Engine& engine, double runTime) {
  if (!active()) return true;
  if (runTime > lastWritten_ + kTimeSlack) WriteLine(engine, runTime);
  file_.flush();
  const bool ok = static_cast<bool>(file_);
  file_.close();
  return ok;
}

void TraceWriter::WriteLine(const lb::Engine& engine, double runTime) {
  file_ << lb::JsonFile::Compact(engine.DumpState()) << '\n';
  lastWritten_ = runTime;
  ++lines_;
}

}  // namespace app
