#include "export/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <thread>

#include "database/database.h"
#include "driver/quote.h"
#include "export/archive/archive_run.h"
#include "export/diff/diff.h"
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
  using Writer = std::function<int(Out&)>;

  int Export(const Options& options);
  int Diff(const Options& options);
  int Archive(const Options& options);
  int Output(const Options& options, std::initializer_list<const LoadResult*> inputs,
             const Writer& write);
  int ToFile(const Options& options, std::initializer_list<const LoadResult*> inputs,
             const Writer& write);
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
  if (line.options.diff) return Diff(line.options);
  if (IsArchive(line.options.format)) return Archive(line.options);
  return Export(line.options);
}

int Run::Archive(const Options& options) {
  archive::ArchiveOptions archive;
  archive.sqlite = options.format == Format::kSqlite;
  archive.output = options.output;
  archive.recursive = options.recursive;
  archive.threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
  archive.operands = options.operands;
  return archive::RunArchive(archive, stdout_, stderr_, ::isatty(STDERR_FILENO) == 1);
}

// The output is opened only once the snapshot is loaded and holds a database.
int Run::Export(const Options& options) {
  Spectrum image;
  const LoadResult loaded = LoadSnapshot(options.snapshot, Z80Naming::kEndsInAnyCase, image);
  if (const std::optional<Failure> failure = CheckSnapshot(options.snapshot, loaded, image)) {
    return Fail(failure->status, failure->message);
  }
  const Database database(image);
  return Output(options, {&loaded},
                [&](Out& out) { return Write(options, loaded, database, out); });
}

// Status 0 when the games are the same, 1 when they differ.
int Run::Diff(const Options& options) {
  const std::string& old_path = options.operands[0];
  const std::string& new_path = options.operands[1];
  Spectrum old_image;
  const LoadResult old_loaded = LoadSnapshot(old_path, Z80Naming::kEndsInAnyCase, old_image);
  if (const std::optional<Failure> failure = CheckSnapshot(old_path, old_loaded, old_image)) {
    return Fail(failure->status, failure->message);
  }
  Spectrum new_image;
  const LoadResult new_loaded = LoadSnapshot(new_path, Z80Naming::kEndsInAnyCase, new_image);
  if (const std::optional<Failure> failure = CheckSnapshot(new_path, new_loaded, new_image)) {
    return Fail(failure->status, failure->message);
  }
  const Database old_database(old_image);
  const Database new_database(new_image);
  return Output(options, {&old_loaded, &new_loaded}, [&](Out& out) {
    const DiffResult result =
        WriteDiff(old_database, {old_path, old_loaded.format}, new_database,
                  {new_path, new_loaded.format}, options.format == Format::kJson, out);
    if (!result.taken && !out.Failed()) {
      return Fail(kExitSoftware, "internal error: the JSON writer refused a value");
    }
    return result.differences > 0 ? 1 : kExitOk;
  });
}

// Writes into the file --output names, or into standard output, neither of them an input.
int Run::Output(const Options& options, std::initializer_list<const LoadResult*> inputs,
                const Writer& write) {
  if (!options.output.empty() && options.output != "-") return ToFile(options, inputs, write);
  for (const LoadResult* loaded : inputs) {
    if (stdout_fd_ >= 0 && IsLoadedFile(stdout_fd_, *loaded)) {
      return Fail(kExitCantCreat, "standard output: is the snapshot itself; it is left untouched");
    }
  }
  const int status = write(stdout_);
  const int error = stdout_.Flush() ? 0 : stdout_.Error();
  return error != 0 ? Finish("standard output", error) : status;
}

int Run::ToFile(const Options& options, std::initializer_list<const LoadResult*> inputs,
                const Writer& write) {
  const std::string name = QuoteIfNeeded(options.output);
  for (const LoadResult* loaded : inputs) {
    if (IsLoadedFile(options.output, *loaded)) {
      return Fail(kExitCantCreat, name + ": is the snapshot itself; it is left untouched");
    }
  }
  const int fd = ::open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(kExitCantCreat, name + ": cannot create: " + std::strerror(errno));
  FileOut out(fd);
  const int status = write(out);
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
