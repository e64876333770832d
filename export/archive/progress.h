// What an archive run says on standard error: while it runs, when standard error is a terminal,
// one line that updates (files done of the total, games, failures, and the time left once the
// pace is known); at the end, always, one summary line.
//
//   3120 of 5000 files, 2950 games, 2 failures, 0:04 left
//   5000 files: 4700 games (3 not plausible), 298 not games, 2 errors
//   1 file: 1 game (0 not plausible), 0 not games, 0 errors
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

#include "export/archive/record.h"
#include "output/out.h"

namespace zarnel::exporter::archive {

class Progress {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();  // the clock, which a test may set

  Progress(std::size_t total, bool on_terminal, Out& standard_error, Now now = &Clock::now);

  // Counts one record, and shows the count now and then.
  void Count(const Record& record);
  // The summary line, after the line that updates, if any, is cleared.
  void Summary();

 private:
  void Show(Clock::time_point now);
  // The count and its noun, one when the count is 1, else many.
  Out& Counted(std::size_t count, std::string_view one, std::string_view many);

  std::size_t total_;
  bool on_terminal_;
  Out& err_;
  Now now_;
  std::size_t files_ = 0;
  std::size_t games_ = 0;
  std::size_t not_plausible_ = 0;
  std::size_t not_games_ = 0;
  std::size_t errors_ = 0;
  Clock::time_point first_{};  // when the first file was counted
  Clock::time_point shown_{};
  bool showing_ = false;
};

}  // namespace zarnel::exporter::archive
