// Times the whole listing, every section and the Compression data, written to discarding
// streams, for the demo game, the maximal game and the crafted worst cases; reports bytes of
// listing per second, and at the end how the cost per listing byte of each worst case compares
// with that of the maximal game.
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
#include "snapshot/spectrum.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"

namespace {

// Times the maximal game's time per listing byte. (The budget on instructions per byte, twice the
// maximal game's, is bench/report's: a text of one-byte pieces costs few instructions a byte but
// stores them one by one.)
constexpr double kWorstCaseBudget = 3.0;

void ListImage(benchmark::State& state, const zarnel::Spectrum& image) {
  std::uint64_t listing_bytes = 0;
  for (auto _ : state) {
    const zarnel::Database database(image);
    listing_bytes = zarnel::bench::ListToNowhere(database);
    benchmark::DoNotOptimize(listing_bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(listing_bytes) * state.iterations());
  state.counters["listing_bytes"] = static_cast<double>(listing_bytes);
}

// The console report, and the best time per listing byte of each game for the summary.
class Reporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own report does.
  Reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Single runs, and the medians when only aggregates are reported.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const auto bytes = run.counters.find("listing_bytes");
      if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred ||
          bytes == run.counters.end() || bytes->second.value <= 0) {
        continue;
      }
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const double per_byte = seconds * 1e9 / bytes->second.value;
      auto [best, added] = ns_per_byte_.try_emplace(run.run_name.function_name, per_byte);
      if (!added && per_byte < best->second) best->second = per_byte;
    }
  }

  void Summary() const {
    const auto maximal = ns_per_byte_.find("listing/maximal");
    if (maximal == ns_per_byte_.end()) return;
    for (const char* name : {"listing/worst_case", "listing/worst_texts"}) {
      const auto worst = ns_per_byte_.find(name);
      if (worst == ns_per_byte_.end()) continue;
      const double ratio = worst->second / maximal->second;
      std::printf("\nCost per listing byte: maximal game %.3f ns, %s %.3f ns\n", maximal->second,
                  name, worst->second);
      std::printf("%s / maximal game: %.2f (budget %.1f): %s\n", name, ratio, kWorstCaseBudget,
                  ratio <= kWorstCaseBudget ? "within budget" : "OVER BUDGET");
    }
  }

 private:
  std::map<std::string, double> ns_per_byte_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<zarnel::Spectrum> images;
  try {
    images.push_back(zarnel::kit::Lay(zarnel::kit::DemoGame()));
    images.push_back(zarnel::kit::Lay(zarnel::bench::MaximalGame()));
    images.push_back(zarnel::bench::WorstCaseImage());
    images.push_back(zarnel::bench::WorstTextsImage());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "listing_bench: cannot lay out a game: %s\n", e.what());
    return 1;
  }
  const char* const names[] = {"listing/demo", "listing/maximal", "listing/worst_case",
                               "listing/worst_texts"};
  for (std::size_t i = 0; i < images.size(); ++i) {
    benchmark::RegisterBenchmark(names[i], ListImage, images[i])->Unit(benchmark::kMicrosecond);
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summary();
  benchmark::Shutdown();
  return 0;
}
