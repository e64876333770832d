// What an archive run says on standard error: while it runs, when standard error is a terminal,
// one line that updates (files done of the total, games, failures, time left); at the end,
// always, one summary line.
//
//   3120 of 5000 files, 2950 games, 2 failures, 0:04 left
//   5000 files: 4700 games (3 not plausible), 298 not games, 2 errors
#pragma once

#include <chrono>
#include <cstddef>

#include "export/archive/record.h"
#include "output/out.h"

namespace zarnel::exporter::archive {

class Progress {
 public:
  Progress(std::size_t total, bool on_terminal, Out& standard_error);

  // Counts one record, and shows the count now and then.
  void Count(const Record& record);
  // The summary line, after the line that updates, if any, is cleared.
  void Summary();

 private:
  using Clock = std::chrono::steady_clock;
  void Show();

  std::size_t total_;
  bool on_terminal_;
  Out& err_;
  std::size_t files_ = 0;
  std::size_t games_ = 0;
  std::size_t not_plausible_ = 0;
  std::size_t not_games_ = 0;
  std::size_t errors_ = 0;
  Clock::time_point start_ = Clock::now();
  Clock::time_point shown_{};
  bool showing_ = false;
};

}  // namespace zarnel::exporter::archive
