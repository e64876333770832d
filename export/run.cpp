#include "export/run.h"

#include <unistd.h>

#include <cstring>
#include <string_view>
#include <thread>

#include "database/database.h"
#include "driver/quote.h"
#include "export/archive/archive_run.h"
#include "export/formats.h"
#include "export/options.h"
#include "export/read/read_snapshot.h"
#include "output/exit_status.h"
#include "output/output_file.h"
#include "snapshot/load.h"

namespace zarnel::exporter {

namespace {

class Run {
 public:
  Run(Out& standard_output, Out& standard_error, int standard_output_fd)
      : stdout_(standard_output), stderr_(standard_error), stdout_fd_(standard_output_fd) {}
  int Go(std::span<const std::string> arguments);

 private:
  int Export(const Options& options);
  int Archive(const Options& options);
  int ToFile(const Options& options, const Database& database, const SnapshotRead& read);
  int Write(const Options& options, const SnapshotRead& read, const Database& database, Out& out);
  int Finish(std::string_view destination, int error);

  Out& stdout_;
  Out& stderr_;
  int stdout_fd_;
};

int Run::Go(std::span<const std::string> arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.request) {
    case Request::kMistake:
      stderr_.Text(kProgram).Text(": ").Line(line.error).Line("Try 'zarnel-export --help'.");
      stderr_.Flush();
      return kExitUsage;
    case Request::kHelp:
      WriteHelp(stdout_);
      return Finish("standard output", stdout_.Flush() ? 0 : stdout_.Error());
    case Request::kVersion:
      WriteVersion(stdout_);
      return Finish("standard output", stdout_.Flush() ? 0 : stdout_.Error());
    case Request::kExport:
      break;
  }
  if (IsArchive(line.options.format)) return Archive(line.options);
  return Export(line.options);
}

int Run::Archive(const Options& options) {
  archive::ArchiveOptions archive;
  archive.sqlite = options.format == Format::kSqlite;
  archive.site = options.format == Format::kSite;
  archive.output = options.output;
  archive.recursive = options.recursive;
  archive.force = options.force;
  archive.threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
  archive.operands = options.operands;
  return archive::RunArchive(archive, stdout_, stderr_, ::isatty(STDERR_FILENO) == 1);
}

// The output is opened only once the snapshot is loaded and holds a database that passes its
// checks, or --force is given.
int Run::Export(const Options& options) {
  Spectrum image;
  const SnapshotRead read = ReadSnapshot(options.snapshot, image);
  if (read.failure) return Fail(stderr_, kProgram, read.failure->status, read.failure->message);
  const Database database(image);
  if (!options.force) {
    if (const std::optional<Failure> noise = CheckPlausible(options.snapshot, database)) {
      return Fail(stderr_, kProgram, noise->status, noise->message);
    }
  }
  if (!options.output.empty() && options.output != "-") return ToFile(options, database, read);
  if (stdout_fd_ >= 0 && IdOfDescriptor(stdout_fd_) == read.loaded.file) {
    return Fail(stderr_, kProgram, kExitCantCreat,
                "standard output: is the snapshot itself; it is left untouched");
  }
  const int status = Write(options, read, database, stdout_);
  const int error = stdout_.Flush() ? 0 : stdout_.Error();
  return error != 0 ? Finish("standard output", error) : status;
}

int Run::ToFile(const Options& options, const Database& database, const SnapshotRead& read) {
  const std::string name = QuoteIfNeeded(options.output);
  OutputFile file(options.output, OutputFile::Writing::kWhole);
  if (!file.Opened()) return Fail(stderr_, kProgram, kExitCantCreat, name + ": " + file.problem());
  if (file.target() == read.loaded.file) {
    return Fail(stderr_, kProgram, kExitCantCreat,
                name + ": is the snapshot itself; it is left untouched");
  }
  const int status = Write(options, read, database, file.out());
  if (file.out().Failed() || status != kExitOk) {
    // Nothing of a document cut short or refused takes the name.
    return file.out().Failed() ? Finish(name, file.out().Error()) : status;
  }
  if (!file.Commit()) return Fail(stderr_, kProgram, kExitIoErr, name + ": " + file.problem());
  return kExitOk;
}

// Writes the format into out; a failed write of out is for the caller to see.
int Run::Write(const Options& options, const SnapshotRead& read, const Database& database,
               Out& out) {
  const SnapshotName snapshot(options.snapshot, read.container, read.blocks);
  if (WriteFormat(database, options, snapshot, out) || out.Failed()) return kExitOk;
  return Fail(stderr_, kProgram, kExitSoftware, "internal error: the JSON writer refused a value");
}

// Status 0 after writing to destination, or 74 with a message for the errno of a failed write.
int Run::Finish(std::string_view destination, int error) {
  if (error == 0) return kExitOk;
  return Fail(stderr_, kProgram, kExitIoErr,
              std::string(destination) + ": write failed: " + std::strerror(error));
}

}  // namespace

int RunExport(std::span<const std::string> arguments, Out& standard_output, Out& standard_error,
              int standard_output_fd) {
  return Run(standard_output, standard_error, standard_output_fd).Go(arguments);
}

}  // namespace zarnel::exporter
