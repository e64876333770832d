#include "export/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

#include "database/database.h"
#include "driver/quote.h"
#include "export/archive/archive_run.h"
#include "export/formats.h"
#include "export/options.h"
#include "export/snapshot_check.h"
#include "export/status.h"
#include "output/file_out.h"
#include "snapshot/load.h"

namespace zarnel::exporter {

namespace {

constexpr std::string_view kProgram = "zarnel-export: ";

class Run {
 public:
  Run(Out& standard_output, Out& standard_error, int standard_output_fd)
      : stdout_(standard_output), stderr_(standard_error), stdout_fd_(standard_output_fd) {}
  int Go(std::span<const std::string> arguments);

 private:
  int Export(const Options& options);
  int Archive(const Options& options);
  int ToFile(const Options& options, const Database& database, const LoadResult& loaded);
  int Write(const Options& options, const LoadResult& loaded, const Database& database, Out& out);
  int Finish(std::string_view destination, int error);
  int Fail(int status, std::string_view message);

  Out& stdout_;
  Out& stderr_;
  int stdout_fd_;
};

int Run::Go(std::span<const std::string> arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.request) {
    case Request::kMistake:
      stderr_.Text(kProgram).Line(line.error).Line("Try 'zarnel-export --help'.");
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
  const LoadResult loaded = LoadSnapshot(options.snapshot, Z80Naming::kEndsInAnyCase, image);
  if (const std::optional<Failure> failure = CheckSnapshot(options.snapshot, loaded, image)) {
    return Fail(failure->status, failure->message);
  }
  const Database database(image);
  if (!options.force) {
    if (const std::optional<Failure> noise = CheckPlausible(options.snapshot, database)) {
      return Fail(noise->status, noise->message);
    }
  }
  if (!options.output.empty() && options.output != "-") return ToFile(options, database, loaded);
  if (stdout_fd_ >= 0 && IsLoadedFile(stdout_fd_, loaded)) {
    return Fail(kExitCantCreat, "standard output: is the snapshot itself; it is left untouched");
  }
  const int status = Write(options, loaded, database, stdout_);
  const int error = stdout_.Flush() ? 0 : stdout_.Error();
  return error != 0 ? Finish("standard output", error) : status;
}

int Run::ToFile(const Options& options, const Database& database, const LoadResult& loaded) {
  const std::string name = QuoteIfNeeded(options.output);
  if (IsLoadedFile(options.output, loaded)) {
    return Fail(kExitCantCreat, name + ": is the snapshot itself; it is left untouched");
  }
  const int fd = ::open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(kExitCantCreat, name + ": cannot create: " + std::strerror(errno));
  FileOut out(fd);
  const int status = Write(options, loaded, database, out);
  int error = out.Flush() ? 0 : out.Error();
  if (::close(fd) != 0 && error == 0) error = errno;
  return error != 0 ? Finish(name, error) : status;
}

// Writes the format into out; a failed write of out is for the caller to see.
int Run::Write(const Options& options, const LoadResult& loaded, const Database& database,
               Out& out) {
  if (WriteFormat(database, options, loaded.format, out) || out.Failed()) return kExitOk;
  return Fail(kExitSoftware, "internal error: the JSON writer refused a value");
}

// Status 0 after writing to destination, or 74 with a message for the errno of a failed write.
int Run::Finish(std::string_view destination, int error) {
  if (error == 0) return kExitOk;
  return Fail(kExitIoErr, std::string(destination) + ": write failed: " + std::strerror(error));
}

int Run::Fail(int status, std::string_view message) {
  stderr_.Text(kProgram).Line(message);
  stderr_.Flush();  // the run fails either way; its status says why
  return status;
}

}  // namespace

int RunExport(std::span<const std::string> arguments, Out& standard_output, Out& standard_error,
              int standard_output_fd) {
  return Run(standard_output, standard_error, standard_output_fd).Go(arguments);
}

}  // namespace zarnel::exporter
