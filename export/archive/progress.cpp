#include "export/archive/progress.h"

#include <string>

namespace zarnel::exporter::archive {

namespace {

// The line is shown at most this often.
constexpr std::chrono::milliseconds kEvery(100);

// The time left is shown once the files done say something of the pace: this long after the
// first, and this many of them or this share of all (the first files of a run pay for starting
// its threads and for a cold disk cache; the first estimate from them was 20 times too long).
constexpr std::chrono::seconds kPaceAfter(1);
constexpr std::size_t kPaceFiles = 50;
constexpr std::size_t kPaceShare = 20;  // one in twenty

std::string Minutes(long long seconds) {
  const std::string s = std::to_string(seconds % 60);
  return std::to_string(seconds / 60) + (s.size() < 2 ? ":0" : ":") + s;
}

}  // namespace

Progress::Progress(std::size_t total, bool on_terminal, Out& standard_error, Now now)
    : total_(total), on_terminal_(on_terminal), err_(standard_error), now_(now) {}

void Progress::Count(const Record& record) {
  ++files_;
  switch (record.status) {
    case RecordStatus::kGame:
      ++games_;
      if (!record.game->plausible) ++not_plausible_;
      break;
    case RecordStatus::kNotAGame:
      ++not_games_;
      break;
    case RecordStatus::kError:
      ++errors_;
      break;
  }
  if (!on_terminal_) return;
  const Clock::time_point now = now_();
  if (files_ == 1) first_ = now;
  if (now - shown_ < kEvery && files_ != total_) return;
  shown_ = now;
  Show(now);
}

Out& Progress::Counted(std::size_t count, std::string_view one, std::string_view many) {
  return err_.Number(static_cast<std::int64_t>(count)).Text(count == 1 ? one : many);
}

// "\r", the counts and, once the pace means something, the time left at that pace, and "\x1b[K"
// to clear what a longer line left behind.
void Progress::Show(Clock::time_point now) {
  err_.Text("\r").Number(static_cast<std::int64_t>(files_)).Text(" of ");
  Counted(total_, " file, ", " files, ");
  Counted(games_, " game, ", " games, ");
  Counted(errors_, " failure", " failures");
  const std::chrono::duration<double> spent = now - first_;
  const std::size_t paced = files_ - 1;  // the files done since the first
  if (spent >= kPaceAfter && (paced >= kPaceFiles || paced * kPaceShare >= total_)) {
    const double left =
        spent.count() / static_cast<double>(paced) * static_cast<double>(total_ - files_);
    err_.Text(", ").Text(Minutes(static_cast<long long>(left + 0.5))).Text(" left");
  }
  err_.Text("\x1b[K");
  err_.Flush();
  showing_ = true;
}

void Progress::Summary() {
  if (showing_) err_.Text("\r\x1b[K");
  Counted(files_, " file: ", " files: ");
  Counted(games_, " game (", " games (");
  err_.Number(static_cast<std::int64_t>(not_plausible_)).Text(" not plausible), ");
  Counted(not_games_, " not a game, ", " not games, ");
  Counted(errors_, " error", " errors").Line();
  err_.Flush();
}

}  // namespace zarnel::exporter::archive
