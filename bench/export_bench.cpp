// Times zarnel-export's JSON document of the maximal game against zarnel's whole listing of it
// (-A included), both written to discarding streams, and reports how many times the listing's
// time the JSON takes, for the record (the JSON's budget is that of a whole run against cat, in
// bench/report). The map is timed too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_games.h"
#include "database/database.h"
#include "export/formats.h"
#include "output/memory_out.h"
#include "snapshot/spectrum.h"
#include "tests/kit/paw_game.h"

namespace {

// Building the database before the loop keeps it out of the timing, so the figure covers only the
// writing, as in Export; that keeps the ratio in Summary a comparison of two writers.
void Listing(benchmark::State& state, const zarnel::Spectrum& image) {
  const zarnel::Database database(image);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    bytes = zarnel::bench::ListToNowhere(database);
    benchmark::DoNotOptimize(bytes);
  }
  // Holds the size of the last pass, which stands for all of them because each pass writes the
  // same database.
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["output_bytes"] = static_cast<double>(bytes);
}

void Export(benchmark::State& state, const zarnel::Spectrum& image,
            zarnel::exporter::Format format) {
  const zarnel::Database database(image);
  zarnel::exporter::Options options;
  options.format = format;
  options.snapshot = "game.sna";
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    // A new stream for each pass, so that the count read below is the size of one document and not
    // a running total.
    zarnel::DiscardOut out;
    // After SkipWithError the loop must be left at once. The run is then marked as failed, and
    // ReportRuns leaves it out of the best times.
    if (!zarnel::exporter::WriteFormat(database, options, zarnel::SnapshotFormat::kSna, out)) {
      state.SkipWithError("the JSON writer refused a value");
      return;
    }
    out.Flush();
    bytes = out.Bytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["output_bytes"] = static_cast<double>(bytes);
}

// The console report, and the best time of each benchmark for the summary.
class Reporter : public benchmark::ConsoleReporter {
 public:
  Reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates. Only the median may pass: a standard
      // deviation, being far smaller than a real time, would win as the minimum.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
      // The adjusted time is per iteration in the run's own unit, so 250 in microseconds is
      // divided by 1e6 and gives 0.00025 s.
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      // Repetitions share the function name, so the first one inserts its time and later ones
      // replace it only when faster.
      auto [best, added] = seconds_.try_emplace(run.run_name.function_name, seconds);
      if (!added && seconds < best->second) best->second = seconds;
    }
  }

  void Summary() const {
    // These keys must match the names registered in main. If a command-line filter leaves either
    // out, no summary is printed.
    const auto listing = seconds_.find("maximal/listing");
    const auto json = seconds_.find("maximal/json");
    if (listing == seconds_.end() || json == seconds_.end()) return;
    const double ratio = json->second / listing->second;
    std::printf("\nMaximal game: JSON %.3f ms, listing %.3f ms\n", json->second * 1e3,
                listing->second * 1e3);
    std::printf("JSON / listing: %.2f\n", ratio);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  zarnel::Spectrum image;
  try {
    image = zarnel::kit::Lay(zarnel::bench::MaximalGame());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "export_bench: cannot lay out the maximal game: %s\n", e.what());
    return 1;
  }
  using zarnel::exporter::Format;
  benchmark::RegisterBenchmark("maximal/listing", Listing, image)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("maximal/json", Export, image, Format::kJson)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("maximal/dot", Export, image, Format::kDot)
      ->Unit(benchmark::kMicrosecond);

  // Initialize takes the library's own flags out of argv, so whatever remains is reported as
  // unrecognized.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Must follow the run, during which ReportRuns fills the times.
  reporter.Summary();
  benchmark::Shutdown();
  return 0;
}
