#include "export/archive/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "output/memory_out.h"

namespace zarnel::exporter::archive {
namespace {

Record Of(RecordStatus status, bool plausible = true) {
  Record record;
  record.status = status;
  if (status == RecordStatus::kGame) record.game.emplace().plausible = plausible;
  return record;
}

void CountFour(Progress& progress) {
  progress.Count(Of(RecordStatus::kGame));
  progress.Count(Of(RecordStatus::kGame, false));
  progress.Count(Of(RecordStatus::kNotAGame));
  progress.Count(Of(RecordStatus::kError));
}

TEST(Progress, OnlyTheSummaryWhenStandardErrorIsNoTerminal) {
  MemoryOut err;
  Progress progress(4, false, err);
  CountFour(progress);
  progress.Summary();
  EXPECT_EQ(err.Contents(), "4 files: 2 games (1 not plausible), 1 not a game, 1 error\n");
}

TEST(Progress, ACountOfOneTakesTheSingular) {
  MemoryOut err;
  Progress progress(1, false, err);
  progress.Count(Of(RecordStatus::kGame));
  progress.Summary();
  EXPECT_EQ(err.Contents(), "1 file: 1 game (0 not plausible), 0 not games, 0 errors\n");
}

// On a terminal, the line is shown on the first file and on the last, each time from the start
// of the line and clearing what a longer line left; the summary clears it first. Four files done
// at once say nothing of the pace: no time left is shown.
TEST(Progress, OnATerminalOneLineUpdatesThenGivesWayToTheSummary) {
  MemoryOut err;
  Progress progress(4, true, err);
  CountFour(progress);
  progress.Summary();
  const std::string shown = err.Contents();
  EXPECT_TRUE(shown.starts_with("\r1 of 4 files, 1 game, 0 failures\x1b[K")) << shown;
  EXPECT_EQ(shown.find(" left"), std::string::npos) << shown;
  EXPECT_TRUE(
      shown.ends_with("\r4 of 4 files, 2 games, 1 failure\x1b[K\r\x1b[K4 files: 2 games (1 "
                      "not plausible), 1 not a game, 1 error\n"))
      << shown;
}

// A clock that moves on by a tenth of a second each time it is read after the first file.
Progress::Clock::time_point Ticks() {
  static Progress::Clock::time_point now{};
  now += std::chrono::milliseconds(100);
  return now;
}

// The time left comes once a second has passed since the first file and 50 files, or one in
// twenty, are done, at the pace since the first file: a tenth of a second a file, 474 files
// left, 0:47.
TEST(Progress, TheTimeLeftWaitsForAPaceThatMeansSomething) {
  MemoryOut err;
  Progress progress(500, true, err, &Ticks);
  std::size_t first_estimate = 0;
  for (std::size_t file = 1; file <= 500; ++file) {
    const std::size_t before = err.Contents().size();
    progress.Count(Of(RecordStatus::kGame));
    const std::string line = err.Contents().substr(before);
    if (first_estimate == 0 && line.find(" left") != std::string::npos) {
      first_estimate = file;
      EXPECT_EQ(line, "\r26 of 500 files, 26 games, 0 failures, 0:47 left\x1b[K");
    }
  }
  EXPECT_EQ(first_estimate, 26u);
}

}  // namespace
}  // namespace zarnel::exporter::archive
