#pragma once
// The benchmark programs' shared ending: Google Benchmark's console table, then a summary of
// ratios between benchmarks measured in this same run (so the machine's speed cancels out).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

// Times of the finished runs by benchmark function name, in nanoseconds per iteration, with
// their user counters. A benchmark run once gives its one row. Run with repetitions, it gives a
// row per repetition and then the aggregates (mean, median, standard deviation, coefficient of
// variation): its median row is kept and the other aggregates are skipped, so a ratio is never
// taken of a spread.
class RunTimes {
 public:
  void Add(const benchmark::BenchmarkReporter::Run& run) {
    if (run.error_occurred) return;
    const std::string& name = run.run_name.function_name;
    const bool median = run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate;
    if (median && run.aggregate_name != "median") return;
    // Repetition rows stand in only until the median arrives.
    if (!median && medians_.count(name) != 0) return;
    if (median) medians_[name] = true;
    const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    real_[name] = run.GetAdjustedRealTime() * toNs;
    cpu_[name] = run.GetAdjustedCPUTime() * toNs;
    for (const auto& [counter, value] : run.counters) counters_[name][counter] = value.value;
  }
  // Zero when that benchmark did not run (filtered out or failed).
  double real(const std::string& name) const { return Get(real_, name); }
  double cpu(const std::string& name) const { return Get(cpu_, name); }
  // A user counter of that benchmark as reported (rates already divided); zero when missing.
  double counter(const std::string& name, const std::string& counterName) const {
    const auto it = counters_.find(name);
    return it == counters_.end() ? 0.0 : Get(it->second, counterName);
  }

 private:
  static double Get(const std::map<std::string, double>& m, const std::string& name) {
    const auto it = m.find(name);
    return it == m.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> real_, cpu_;
  std::map<std::string, std::map<std::string, double>> counters_;
  std::map<std::string, bool> medians_;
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
