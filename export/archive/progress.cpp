#include "export/archive/progress.h"

#include <string>

namespace zarnel::exporter::archive {

namespace {

// The line is shown at most this often.
constexpr std::chrono::milliseconds kEvery(100);

std::string Minutes(long long seconds) {
  const std::string s = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + (s.size() < 2 ? ":0" : ":") + s;
}

}  // namespace

Progress::Progress(std::size_t total, bool on_terminal, Out& standard_error)
    : total_(total), on_terminal_(on_terminal), err_(standard_error) {}

void Progress::Count(const Record& record) {
  ++files_;
  switch (record.status) {
    case RecordStatus::kGame:
      ++games_;
      if (!record.plausible) ++not_plausible_;
      break;
    case RecordStatus::kNotAGame:
      ++not_games_;
      break;
    case RecordStatus::kError:
      ++errors_;
      break;
  }
  if (!on_terminal_) return;
  const Clock::time_point now = Clock::now();
  if (now - shown_ < kEvery && files_ != total_) return;
  shown_ = now;
  Show();
}

// "\r", the counts and the time left at the pace so far, and "\x1b[K" to clear what a longer
// line left behind.
void Progress::Show() {
  const double spent = std::chrono::duration<double>(Clock::now() - start_).count();
  const double left = spent / static_cast<double>(files_) * static_cast<double>(total_ - files_);
  err_.Text("\r").Number(static_cast<std::int64_t>(files_)).Text(" of ");
  err_.Number(static_cast<std::int64_t>(total_)).Text(" files, ");
  err_.Number(static_cast<std::int64_t>(games_)).Text(" games, ");
  err_.Number(static_cast<std::int64_t>(errors_)).Text(" failures, ");
  err_.Text(Minutes(static_cast<long long>(left + 0.5))).Text(" left\x1b[K");
  err_.Flush();
  showing_ = true;
}

void Progress::Summary() {
  if (showing_) err_.Text("\r\x1b[K");
  err_.Number(static_cast<std::int64_t>(files_)).Text(" files: ");
  err_.Number(static_cast<std::int64_t>(games_)).Text(" games (");
  err_.Number(static_cast<std::int64_t>(not_plausible_)).Text(" not plausible), ");
  err_.Number(static_cast<std::int64_t>(not_games_)).Text(" not games, ");
  err_.Number(static_cast<std::int64_t>(errors_)).Line(" errors");
  err_.Flush();
}

}  // namespace zarnel::exporter::archive
