#include "export/archive/archive_run.h"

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
#include "export/options.h"
#include "export/site/site.h"
#include "output/exit_status.h"
#include "output/file_id.h"
#include "output/output_file.h"

namespace zarnel::exporter::archive {

namespace {

// The file standard output is, when it is a regular file.
std::optional<FileId> IdOfStandardOutput() {
  struct stat status;
  if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileId{status.st_dev, status.st_ino};
}

// The temporary file of an output being written, this run's or another's, is never read.
void LeaveOutTemporaryFiles(std::vector<Found>& found) {
  std::erase_if(found, [](const Found& file) { return IsTemporaryOutputName(file.path); });
}

// Where the records go, and what the run has come to.
class Run {
 public:
  Run(const ArchiveOptions& options, Out& standard_error, bool on_terminal)
      : options_(options), err_(standard_error), on_terminal_(on_terminal) {}

  int ToJsonLines(Out& standard_output);
  int ToSqlite();
  int ToSite();

 private:
  std::vector<Found> Files() const {
    std::vector<Found> found = FindFiles(options_.operands, options_.recursive);
    LeaveOutTemporaryFiles(found);
    return found;
  }
  // Refuses an output that is one of the files to read, before anything is written.
  std::optional<int> RefuseAnInput(const std::vector<Found>& found,
                                   const std::optional<FileId>& output, std::string_view name);
  int IntoSink(const std::vector<Found>& found, ArchiveSink& sink);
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

// The output is opened before the files are looked for, so that one that cannot be written is
// refused before any work; it is written to a temporary file until the run is done.
int Run::ToJsonLines(Out& standard_output) {
  if (options_.output.empty() || options_.output == "-") {
    const std::vector<Found> found = Files();
    if (const std::optional<int> refused =
            RefuseAnInput(found, IdOfStandardOutput(), "standard output")) {
      return *refused;
    }
    JsonLinesSink lines(standard_output, "standard output");
    return IntoSink(found, lines);
  }
  const std::string name = QuoteIfNeeded(options_.output);
  OutputFile file(options_.output, OutputFile::Writing::kWhole);
  if (!file.Opened()) return Fail(kExitCantCreat, name + ": " + file.problem());
  const std::vector<Found> found = Files();
  if (const std::optional<int> refused = RefuseAnInput(found, file.target(), name)) {
    return *refused;
  }
  JsonLinesSink lines(file.out(), name);
  const int status = IntoSink(found, lines);
  if (status == kExitIoErr) return status;
  if (!file.Commit()) return Fail(kExitIoErr, name + ": " + file.problem());
  return status;
}

int Run::ToSqlite() {
  const std::string name = QuoteIfNeeded(options_.output);
  OutputFile file(options_.output, OutputFile::Writing::kDatabase);  // outlives the database
  if (!file.Opened()) return Fail(kExitCantCreat, name + ": " + file.problem());
  const std::vector<Found> found = Files();
  if (const std::optional<int> refused = RefuseAnInput(found, file.target(), name)) {
    return *refused;
  }
  std::string error;
  std::unique_ptr<SqliteArchive> database = SqliteArchive::Create(file, name, error);
  if (!database) return Fail(kExitCantCreat, error);
  return IntoSink(found, *database);
}

// The folder is looked at before any file is read: one that may not take the site is left as
// it is.
int Run::ToSite() {
  std::string error;
  if (std::optional<std::string> among =
          site::AmongInputs(options_.output, options_.operands, options_.recursive)) {
    return Fail(kExitCantCreat, *among);
  }
  std::unique_ptr<site::Site> site = site::Site::Open(options_.output, options_.threads, error);
  if (!site) return Fail(kExitCantCreat, error);
  return IntoSink(Files(), *site);
}

std::optional<int> Run::RefuseAnInput(const std::vector<Found>& found,
                                      const std::optional<FileId>& output, std::string_view name) {
  if (!output) return std::nullopt;
  for (const Found& file : found) {
    if (file.id != output) continue;
    return Fail(kExitCantCreat, std::string(name) + ": is " + QuoteIfNeeded(file.path) +
                                    ", one of the files read; it is left untouched");
  }
  return std::nullopt;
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
  options.keep_image = sink.WantsImage();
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
        err_.Text(kProgram).Text(": cannot start more than ");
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
  return zarnel::Fail(err_, kProgram, status, message);
}

}  // namespace

int RunArchive(const ArchiveOptions& options, Out& standard_output, Out& standard_error,
               bool on_terminal) {
  Run run(options, standard_error, on_terminal);
  if (options.site) return run.ToSite();
  return options.sqlite ? run.ToSqlite() : run.ToJsonLines(standard_output);
}

}  // namespace zarnel::exporter::archive
