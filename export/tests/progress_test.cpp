#include "export/archive/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "output/memory_out.h"

namespace zarnel::exporter::archive {
namespace {

Record Of(RecordStatus status, bool plausible = true) {
  Record record;
  record.status = status;
  record.plausible = plausible;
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
  EXPECT_EQ(err.Contents(), "4 files: 2 games (1 not plausible), 1 not games, 1 errors\n");
}

// On a terminal, the line is shown on the first file and on the last, each time from the start
// of the line and clearing what a longer line left; the summary clears it first.
TEST(Progress, OnATerminalOneLineUpdatesThenGivesWayToTheSummary) {
  MemoryOut err;
  Progress progress(4, true, err);
  CountFour(progress);
  progress.Summary();
  const std::string shown = err.Contents();
  const std::string first = "\r1 of 4 files, 1 games, 0 failures, ";
  const std::string last = "\r4 of 4 files, 2 games, 1 failures, 0:00 left\x1b[K";
  EXPECT_TRUE(shown.starts_with(first)) << shown;
  EXPECT_NE(shown.find(" left\x1b[K"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with(last + "\r\x1b[K4 files: 2 games (1 not plausible), 1 not games, "
                                     "1 errors\n"))
      << shown;
}

}  // namespace
}  // namespace zarnel::exporter::archive
