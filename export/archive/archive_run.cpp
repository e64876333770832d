#include "export/archive/archive_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "driver/quote.h"
#include "export/archive/in_flight.h"
#include "export/archive/json_lines.h"
#include "export/archive/ordered_pool.h"
#include "export/archive/progress.h"
#include "export/archive/record.h"
#include "export/archive/sink.h"
#include "export/archive/sqlite_archive.h"
#include "export/archive/walk.h"
#include "export/status.h"
#include "output/file_out.h"

namespace zarnel::exporter::archive {

namespace {

constexpr std::string_view kProgram = "zarnel-export: ";

bool ToStandardOutput(const std::string& output) {
  return output.empty() || output == "-";
}

// The file the output goes to, when it is one already: the one named, its links followed, or
// the file standard output is.
std::optional<FileId> IdOfOutput(const std::string& output) {
  struct stat status;
  if (!ToStandardOutput(output)) {
    if (::stat(output.c_str(), &status) != 0) return std::nullopt;
  } else if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return FileId{status.st_dev, status.st_ino};
}

// Where the records go, and what the run has come to.
class Run {
 public:
  Run(const ArchiveOptions& options, Out& standard_error, bool on_terminal)
      : options_(options), err_(standard_error), on_terminal_(on_terminal) {}

  int Go(Out& standard_output);

 private:
  std::optional<int> RefuseAnInput(const std::vector<Found>& found);
  int IntoSink(const std::vector<Found>& found, ArchiveSink& sink);
  int ToJsonLinesFile(const std::vector<Found>& found);
  // Reads every file and hands each record to the sink, in order; false once it failed.
  bool ReadAll(const std::vector<Found>& found, Progress& progress, ArchiveSink& sink);
  int Ended();
  int Fail(int status, std::string_view message);

  const ArchiveOptions& options_;
  Out& err_;
  bool on_terminal_;
  bool unreadable_ = false;
  bool refused_ = false;
};

int Run::Go(Out& standard_output) {
  const std::vector<Found> found = FindFiles(options_.operands, options_.recursive);
  if (const std::optional<int> refused = RefuseAnInput(found)) return *refused;
  if (options_.sqlite) {
    std::string error;
    std::unique_ptr<SqliteArchive> database = SqliteArchive::Create(options_.output, error);
    if (!database) return Fail(kExitCantCreat, error);
    return IntoSink(found, *database);
  }
  if (!ToStandardOutput(options_.output)) return ToJsonLinesFile(found);
  JsonLinesSink lines(standard_output, "standard output");
  return IntoSink(found, lines);
}

// An output is never an input: an output that is one of the files to read is refused before
// anything is written.
std::optional<int> Run::RefuseAnInput(const std::vector<Found>& found) {
  const std::optional<FileId> output = IdOfOutput(options_.output);
  if (!output) return std::nullopt;
  for (const Found& file : found) {
    if (file.id != output) continue;
    const std::string name = ToStandardOutput(options_.output) ? std::string("standard output")
                                                               : QuoteIfNeeded(options_.output);
    return Fail(kExitCantCreat, name + ": is " + QuoteIfNeeded(file.path) +
                                    ", one of the files read; it is left untouched");
  }
  return std::nullopt;
}

int Run::ToJsonLinesFile(const std::vector<Found>& found) {
  const std::string name = QuoteIfNeeded(options_.output);
  const int fd = ::open(options_.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(kExitCantCreat, name + ": cannot create: " + std::strerror(errno));
  FileOut out(fd);
  JsonLinesSink lines(out, name);
  int status = IntoSink(found, lines);
  if (::close(fd) != 0 && status != kExitIoErr) {
    status = Fail(kExitIoErr, name + ": write failed: " + std::strerror(errno));
  }
  return status;
}

int Run::IntoSink(const std::vector<Found>& found, ArchiveSink& sink) {
  Progress progress(found.size(), on_terminal_, err_);
  if (!ReadAll(found, progress, sink) || !sink.Finish()) {
    const Failure failure = sink.failure();
    return Fail(failure.status, failure.message);
  }
  progress.Summary();
  return Ended();
}

bool Run::ReadAll(const std::vector<Found>& found, Progress& progress, ArchiveSink& sink) {
  InFlight in_flight(kInFlightCap);
  RecordOptions options;
  options.force = options_.force;
  options.keep_document = sink.WantsDocument();
  options.in_flight = &in_flight;
  bool written = true;
  std::size_t number = 0;
  RunInOrder<Record>(
      found.size(), options_.threads,
      [&found, &options](std::size_t i) {
        RecordOptions mine = options;
        mine.number = i;
        return ReadRecord(found[i], mine);
      },
      [&](Record record) {
        progress.Count(record);
        unreadable_ = unreadable_ || record.error_status == kExitNoInput;
        refused_ = refused_ || record.refused;
        written = sink.Add(record);
        { const Record gone = std::move(record); }  // and what it held given back
        in_flight.Next(++number);
        return written;
      },
      [this](std::size_t started, const std::system_error& error) {
        err_.Text(kProgram).Text("cannot start more than ");
        err_.Number(static_cast<std::int64_t>(started)).Text(" threads (");
        err_.Text(error.code().message()).Line("); the run goes on with them");
        err_.Flush();
      });
  return written;
}

// The status of a run whose every write went through.
int Run::Ended() {
  if (unreadable_) return kExitNoInput;
  if (refused_) return Fail(kExitSoftware, "internal error: the JSON writer refused a value");
  return kExitOk;
}

int Run::Fail(int status, std::string_view message) {
  err_.Text(kProgram).Line(message);
  err_.Flush();
  return status;
}

}  // namespace

int RunArchive(const ArchiveOptions& options, Out& standard_output, Out& standard_error,
               bool on_terminal) {
  return Run(options, standard_error, on_terminal).Go(standard_output);
}

}  // namespace zarnel::exporter::archive
