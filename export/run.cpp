/*
 * Turns a command line into help or version text, an archive run, a diff of two snapshots or the
 * export of one. Export and diff read each snapshot into a Spectrum, build a Database on it and
 * pass both through Refused; only then do they give Output a callback that writes the result.
 * Output chooses between standard output and ToFile, and refuses a destination that is also an
 * input. A callback reports a refused value itself but leaves a failed write recorded in the Out,
 * where Output or ToFile finds it and sets the status.
 */
#include "export/run.h"

#include <unistd.h>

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
#include "export/po/po.h"
#include "export/read/read_snapshot.h"
#include "output/exit_status.h"
#include "output/output_file.h"
#include "snapshot/load.h"

namespace zarnel::exporter {

namespace {

// Holds references to the caller's streams, so both must outlive it.
class Run {
 public:
  Run(Out& standard_output, Out& standard_error, int standard_output_fd)
      : stdout_(standard_output), stderr_(standard_error), stdout_fd_(standard_output_fd) {}
  int Go(std::span<const std::string> arguments);

 private:
  int Export(const Options& options);
  int Diff(const Options& options);
  int Translated(const Options& options, const SnapshotRead& read, const Database& database);
  int Archive(const Options& options);
  // Writes a result into out, and returns the run's status.
  using Writer = std::function<int(Out&)>;
  // The inputs are borrowed for the length of the call, and serve only to tell whether the
  // destination is one of the files read.
  int Output(const Options& options, std::initializer_list<const SnapshotRead*> inputs,
             const Writer& write);
  int ToFile(const Options& options, std::initializer_list<const SnapshotRead*> inputs,
             const Writer& write);
  int Write(const Options& options, const SnapshotRead& read, const Database& database, Out& out);
  std::optional<Failure> Refused(const Options& options, const std::string& name,
                                 const SnapshotRead& read, const Database& database);
  int Finish(std::string_view destination, int error);

  Out& stdout_;
  Out& stderr_;
  // Used only to compare standard output with the inputs; a negative number skips that comparison.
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
      // The flush decides the status, so help text that could not be written ends with 74 rather
      // than 0.
      return Finish("standard output", stdout_.Flush() ? 0 : stdout_.Error());
    case Request::kVersion:
      WriteVersion(stdout_);
      return Finish("standard output", stdout_.Flush() ? 0 : stdout_.Error());
    case Request::kExport:
      break;
  }
  // Diff is tested first, so with it set the format never leads to an archive run; Diff asks only
  // whether the format is JSON.
  if (line.options.diff) return Diff(line.options);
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
  // A count of 0 is replaced by the number of hardware threads, while 3 stays 3.
  archive.threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
  archive.operands = options.operands;
  return archive::RunArchive(archive, stdout_, stderr_, ::isatty(STDERR_FILENO) == 1);
}

// The output is opened only once the snapshot is loaded and holds a database that passes its
// checks, or --force is given.
int Run::Export(const Options& options) {
  Spectrum image;
  const SnapshotRead read = ReadSnapshot(options.snapshot, image);
  // Stops before a Database is built on an image that holds no game. --force has no say here, as
  // it waives only the plausibility check.
  if (read.failure) return Fail(stderr_, kProgram, read.failure->status, read.failure->message);
  const Database database(image);
  if (const std::optional<Failure> refused = Refused(options, options.snapshot, read, database)) {
    return Fail(stderr_, kProgram, refused->status, refused->message);
  }
  if (!options.translation.empty()) return Translated(options, read, database);
  // The callback captures locals by reference, which holds because Output runs it before returning
  // and does not keep it.
  return Output(options, {&read}, [&](Out& out) { return Write(options, read, database, out); });
}

// The PO of a game with each msgstr from the translation, which has as many texts of each kind.
int Run::Translated(const Options& options, const SnapshotRead& read, const Database& database) {
  const std::string& path = options.translation;
  Spectrum image;
  const SnapshotRead other_read = ReadSnapshot(path, image);
  // Built even when the read failed, but Refused then returns the read's failure without looking
  // at it.
  const Database other(image);
  if (const std::optional<Failure> refused = Refused(options, path, other_read, other)) {
    return Fail(stderr_, kProgram, refused->status, refused->message);
  }
  // Applies under --force too: Refused may let an implausible database through, but a translation
  // of another shape is still turned away.
  if (const std::optional<std::string> shape = ShapeDifference(database, other)) {
    return Fail(stderr_, kProgram, kExitDataErr,
                QuoteIfNeeded(path) + ": not a translation of " + QuoteIfNeeded(options.snapshot) +
                    ": " + *shape);
  }
  // Both reads are listed, so the output can replace neither the game nor its translation.
  return Output(options, {&read, &other_read}, [&](Out& out) -> int {
    // A failed write also returns kExitOk, because the caller reports it from the Out with its
    // errno; falling through would blame the JSON writer for it.
    if (WritePo({database, options.snapshot, &other}, out) || out.Failed()) return kExitOk;
    return Fail(stderr_, kProgram, kExitSoftware,
                "internal error: the JSON writer refused a value");
  });
}

// Why a database read is not written: noise rather than a game, unless --force is given.
std::optional<Failure> Run::Refused(const Options& options, const std::string& name,
                                    const SnapshotRead& read, const Database& database) {
  // Must come before the test of force, or --force would export an image that was never read.
  if (read.failure) return read.failure;
  if (options.force) return std::nullopt;
  return CheckPlausible(name, database);
}

// Status 0 when the games are the same, 1 when they differ.
int Run::Diff(const Options& options) {
  const std::string& old_path = options.operands[0];
  const std::string& new_path = options.operands[1];
  Spectrum old_image;
  const SnapshotRead old_read = ReadSnapshot(old_path, old_image);
  const Database old_database(old_image);
  // The old game is judged before the new one is read, so when both are bad only the old one is
  // reported.
  if (const std::optional<Failure> refused = Refused(options, old_path, old_read, old_database)) {
    return Fail(stderr_, kProgram, refused->status, refused->message);
  }
  Spectrum new_image;
  const SnapshotRead new_read = ReadSnapshot(new_path, new_image);
  const Database new_database(new_image);
  if (const std::optional<Failure> refused = Refused(options, new_path, new_read, new_database)) {
    return Fail(stderr_, kProgram, refused->status, refused->message);
  }
  return Output(options, {&old_read, &new_read}, [&](Out& out) -> int {
    const DiffResult result =
        WriteDiff(old_database, {old_path, old_read.container}, new_database,
                  {new_path, new_read.container}, options.format == Format::kJson, out);
    if (!result.taken && !out.Failed()) {
      return Fail(stderr_, kProgram, kExitSoftware,
                  "internal error: the JSON writer refused a value");
    }
    // A difference is a result and not an error: ToFile commits the document under kExitDiffer
    // just as under kExitOk.
    return result.differences > 0 ? kExitDiffer : kExitOk;
  });
}

// Writes into the file --output names, or into standard output, neither of them an input.
int Run::Output(const Options& options, std::initializer_list<const SnapshotRead*> inputs,
                const Writer& write) {
  if (!options.output.empty() && options.output != "-") return ToFile(options, inputs, write);
  for (const SnapshotRead* read : inputs) {
    // Compares the identity of the open file and not its path, so it does not matter what name a
    // redirection used. It has to precede the callback, which starts writing.
    if (stdout_fd_ >= 0 && IdOfDescriptor(stdout_fd_) == read->loaded.file) {
      return Fail(stderr_, kProgram, kExitCantCreat,
                  "standard output: is the snapshot itself; it is left untouched");
    }
  }
  const int status = write(stdout_);
  // Buffered text may fail only at this flush, so the error is read after it and outranks the
  // callback's status: a diff that returns 1 but cannot be written ends with 74.
  const int error = stdout_.Flush() ? 0 : stdout_.Error();
  return error != 0 ? Finish("standard output", error) : status;
}

int Run::ToFile(const Options& options, std::initializer_list<const SnapshotRead*> inputs,
                const Writer& write) {
  const std::string name = QuoteIfNeeded(options.output);
  // Unsynced: on the maximal game the fsync took about 10 ms, as long again as the whole run.
  OutputFile file(options.output, OutputFile::Writing::kWholeUnsynced);
  if (!file.Opened()) return Fail(stderr_, kProgram, kExitCantCreat, name + ": " + file.problem());
  for (const SnapshotRead* read : inputs) {
    // Checked once the target is known and before anything is written; returning here never
    // reaches Commit.
    if (file.target() == read->loaded.file) {
      return Fail(stderr_, kProgram, kExitCantCreat,
                  name + ": is the snapshot itself; it is left untouched");
    }
  }
  const int status = write(file.out());
  // The stream is asked first, since callbacks return kExitOk after a failed write; Finish then
  // turns that into 74. Any other bad status was already reported by the callback and is passed on
  // without a second message.
  if (file.out().Failed() || (status != kExitOk && status != kExitDiffer)) {
    // Nothing of a document cut short or refused takes the name.
    return file.out().Failed() ? Finish(name, file.out().Error()) : status;
  }
  if (!file.Commit()) return Fail(stderr_, kProgram, kExitIoErr, name + ": " + file.problem());
  return status;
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
  // On a full disk this gives "standard output: write failed: No space left on device".
  return Fail(stderr_, kProgram, kExitIoErr,
              std::string(destination) + ": write failed: " + std::strerror(error));
}

}  // namespace

// The descriptor is passed beside the stream because Output needs it to recognise an input file
// behind standard output.
int RunExport(std::span<const std::string> arguments, Out& standard_output, Out& standard_error,
              int standard_output_fd) {
  return Run(standard_output, standard_error, standard_output_fd).Go(arguments);
}

}  // namespace zarnel::exporter
