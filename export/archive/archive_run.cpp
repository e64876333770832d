#include "export/archive/archive_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "driver/quote.h"
#include "export/archive/ordered_pool.h"
#include "export/archive/progress.h"
#include "export/archive/record.h"
#include "export/archive/sqlite_archive.h"
#include "export/archive/walk.h"
#include "export/options.h"
#include "export/site/site.h"
#include "output/exit_status.h"
#include "output/output_file.h"

namespace zarnel::exporter::archive {

namespace {

// The file the output goes to: the one named, or the file standard output is, if it is one.
std::optional<FileId> IdOfOutput(const std::string& output) {
  if (!output.empty() && output != "-") return IdOfPath(output);
  struct stat status;
  if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileId{status.st_dev, status.st_ino};
}

// The output file is never read as one of the archive's files, even where a walk finds it, and
// neither is the temporary file of an output being written, this run's or another's.
void LeaveOut(const std::string& output, std::vector<Found>& found) {
  std::erase_if(found, [](const Found& file) { return IsTemporaryOutputName(file.path); });
  const std::optional<FileId> id = IdOfOutput(output);
  if (!id) return;
  std::erase_if(found, [&id](const Found& file) { return IdOfPath(file.path) == id; });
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
    LeaveOut(options_.output, found);
    return found;
  }
  // Reads every file and hands each record to write, in order; false once write failed.
  template <class Write>
  bool ReadAll(const std::vector<Found>& found, Progress& progress, Write write);
  int JsonLinesInto(const std::vector<Found>& found, Out& out, std::string_view destination);
  int Ended();
  int Fail(int status, std::string_view message);

  const ArchiveOptions& options_;
  Out& err_;
  bool on_terminal_;
  bool unreadable_ = false;
  bool refused_ = false;
};

template <class Write>
bool Run::ReadAll(const std::vector<Found>& found, Progress& progress, Write write) {
  const Keep keep = options_.sqlite || options_.site ? Keep::kImage : Keep::kLine;
  bool written = true;
  RunInOrder<Record>(
      found.size(), options_.threads,
      [&found, keep](std::size_t i) { return ReadRecord(found[i], keep); },
      [](const Record& record) {
        return record.line.size() + (record.image != nullptr ? sizeof(Spectrum) : 0);
      },
      [&](Record& record) {
        progress.Count(record);
        unreadable_ = unreadable_ || record.error_status == kExitNoInput;
        refused_ = refused_ || record.refused;
        written = write(record);
        return written;
      });
  return written;
}

// The output is opened before the files are looked for, so that one that cannot be written is
// refused before any work.
int Run::ToJsonLines(Out& standard_output) {
  if (options_.output.empty() || options_.output == "-") {
    return JsonLinesInto(Files(), standard_output, "standard output");
  }
  const std::string name = QuoteIfNeeded(options_.output);
  OutputFile file(options_.output, OutputFile::Writing::kWhole);
  if (!file.Opened()) return Fail(kExitCantCreat, name + ": " + file.problem());
  const int status = JsonLinesInto(Files(), file.out(), name);
  if (status == kExitIoErr) return status;
  if (!file.Commit()) return Fail(kExitIoErr, name + ": " + file.problem());
  return status;
}

int Run::JsonLinesInto(const std::vector<Found>& found, Out& out, std::string_view destination) {
  bool refused_line = false;
  Progress progress(found.size(), on_terminal_, err_);
  const bool written = ReadAll(found, progress, [&out, &refused_line](const Record& record) {
    refused_line = refused_line || !record.line_taken;
    out.Text(record.line);
    return !out.Failed();
  });
  if (!written || !out.Flush()) {
    return Fail(kExitIoErr,
                std::string(destination) + ": write failed: " + std::strerror(out.Error()));
  }
  refused_ = refused_ || refused_line;
  progress.Summary();
  return Ended();
}

int Run::ToSqlite() {
  const std::string name = QuoteIfNeeded(options_.output);
  OutputFile file(options_.output, OutputFile::Writing::kDatabase);  // outlives the database
  if (!file.Opened()) return Fail(kExitCantCreat, name + ": " + file.problem());
  std::string error;
  std::unique_ptr<SqliteArchive> database = SqliteArchive::Create(file, name, error);
  if (!database) return Fail(kExitCantCreat, error);
  const std::vector<Found> found = Files();
  Progress progress(found.size(), on_terminal_, err_);
  const bool written =
      ReadAll(found, progress, [&database](const Record& record) { return database->Add(record); });
  if (!written || !database->Finish()) return Fail(kExitIoErr, database->error());
  progress.Summary();
  return Ended();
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
  const std::vector<Found> found = Files();
  Progress progress(found.size(), on_terminal_, err_);
  ReadAll(found, progress, [&site](const Record& record) {
    site->Add(record);
    return true;
  });
  if (!site->Finish()) return Fail(kExitIoErr, site->error());
  progress.Summary();
  return Ended();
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
