#pragma once
// The benchmark programs' shared ending: Google Benchmark's console table, then a summary of
// ratios between benchmarks measured in this same run (so the machine's speed cancels out).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

// Times of the finished runs by benchmark function name, in nanoseconds per iteration.
class RunTimes {
 public:
  void Add(const benchmark::BenchmarkReporter::Run& run) {
    if (run.error_occurred) return;
    const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    real_[run.run_name.function_name] = run.GetAdjustedRealTime() * toNs;
    cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime() * toNs;
  }
  // Zero when that benchmark did not run (filtered out or failed).
  double real(const std::string& name) const { return Get(real_, name); }
  double cpu(const std::string& name) const { return Get(cpu_, name); }

 private:
  static double Get(const std::map<std::string, double>& m, const std::string& name) {
    const auto it = m.find(name);
    return it == m.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> real_, cpu_;
};

using Summary = std::function<void(const RunTimes&)>;

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  explicit SummaryReporter(Summary summary) : summary_(std::move(summary)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) times_.Add(r);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    summary_(times_);
  }

 private:
  Summary summary_;
  RunTimes times_;
};

// main() of a benchmark program: runs what the command line selects, then the summary.
inline int RunWithSummary(int argc, char** argv, Summary summary) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
