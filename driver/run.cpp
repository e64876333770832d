#include "driver/run.h"

#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "database/database.h"
#include "driver/error.h"
#include "driver/options.h"
#include "driver/quote.h"
#include "driver/z80_version.h"
#include "listing/listing.h"
#include "output/exit_status.h"
#include "output/file_out.h"
#include "output/output_file.h"
#include "snapshot/load.h"
#include "snapshot/spectrum.h"

namespace zarnel {

namespace {

std::string Why(int error) {
  return std::strerror(error);
}

bool ToStandardOutput(const std::string& outputfilename) {
  return outputfilename.empty() || outputfilename == "-";
}

// A run whose standard output or listing is the snapshot itself would write into the snapshot,
// so it writes nothing at all, not even the banner: its status, 73, with the line that says so.
std::optional<int> WouldWriteOnTheSnapshot(const Options& options, Out& err) {
  if (options.Inputfilename.empty()) return std::nullopt;
  const std::optional<FileId> snapshot = IdOfPath(options.Inputfilename);
  if (!snapshot) return std::nullopt;
  const std::string itself =
      " is the snapshot " + QuoteAlways(options.Inputfilename) + " itself; it is left untouched";
  if (IdOfDescriptor(STDOUT_FILENO) == snapshot) {
    return Fail(err, kProgram, kExitCantCreat, "standard output" + itself);
  }
  if (!ToStandardOutput(options.Outputfilename) && IdOfPath(options.Outputfilename) == snapshot) {
    return Fail(err, kProgram, kExitCantCreat,
                "the listing " + QuoteAlways(options.Outputfilename) + itself);
  }
  return std::nullopt;
}

// The exit status of a failed load, with its message; nothing when the image is loaded.
std::optional<int> LoadFailure(Out& con, Out& err, const std::string& name,
                               const LoadResult& loaded) {
  switch (loaded.status) {
    case LoadStatus::kLoaded:
      return std::nullopt;
    case LoadStatus::kCannotOpen:
      return Error(con, kFileNotFound);
    case LoadStatus::kUnknownFormat:
      return Error(con, kNotASnapshot);
    case LoadStatus::kBadZ80Version: {
      // The numbered error stays as it is; standard error adds what the file is and how to
      // read or convert it.
      const int status = Error(con, kBadZ80Version);
      if (!IsUnreadZ80Version(loaded.z80)) return status;
      return Fail(
          err, kProgram, status,
          QuoteAlways(name) + ": " + UnreadZ80Version(name, loaded.z80, Z80Hint::kExportOrConvert));
    }
    case LoadStatus::kNot48K:
      return Error(con, kNot48KSnapshot);
    case LoadStatus::kTruncated:
      con.Flush();
      return Fail(err, kProgram, kExitDataErr,
                  QuoteAlways(name) + ": the .Z80 file ends too early");
  }
  return Error(con, kFileNotFound);
}

// Writes out what standard output holds: status 0, or 74 when it cannot be written.
int FinishConsole(Out& con, Out& err) {
  if (con.Flush()) return kExitOk;
  return Fail(err, kProgram, kExitIoErr, "cannot write to standard output: " + Why(con.Error()));
}

// "Ok. Finished." once the listing is written whole; error is the errno of its failed write,
// flush or close, 0 when they went through.
int Finish(Out& con, Out& err, const std::string& listing, int error) {
  if (error != 0) {
    con.Flush();
    return Fail(err, kProgram, kExitIoErr,
                "cannot write the listing to " + listing + ": " + Why(error));
  }
  con.Line("Ok. Finished.");
  return FinishConsole(con, err);
}

}  // namespace

int Run(std::span<const std::string> arguments) {
  FileOut con(STDOUT_FILENO);
  FileOut err(STDERR_FILENO);
  const Options options = Checkparameters(arguments);
  if (const auto refused = WouldWriteOnTheSnapshot(options, err)) return *refused;
  con.Text("ZARNEL ").Line(kVersion);
  if (options.Inputfilename.empty()) {
    Sintax(con);
    return FinishConsole(con, err);
  }

  Spectrum image;
  const LoadResult loaded = LoadSnapshot(options.Inputfilename, Z80Naming::kContains, image);
  if (const auto failed = LoadFailure(con, err, options.Inputfilename, loaded)) return *failed;
  if (!HasSignature(image)) return Error(con, kNotAPawGame);

  const Database database(image);
  if (ToStandardOutput(options.Outputfilename)) {
    WriteListing(database, options.Inputfilename, options.Abrevon, con, con);
    return Finish(con, err, "standard output", con.Flush() ? 0 : con.Error());
  }
  con.Flush();
  const std::string name = QuoteAlways(options.Outputfilename);
  OutputFile listing(options.Outputfilename, OutputFile::Writing::kInPlace);
  if (!listing.Opened()) {
    return Fail(err, kProgram, kExitCantCreat,
                "cannot create the listing " + name + ": " + Why(listing.error()));
  }
  WriteListing(database, options.Inputfilename, options.Abrevon, listing.out(), con);
  return Finish(con, err, name, listing.Commit() ? 0 : listing.error());
}

}  // namespace zarnel
