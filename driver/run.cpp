#include "driver/run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "database/database.h"
#include "driver/error.h"
#include "driver/options.h"
#include "driver/quote.h"
#include "driver/z80_version.h"
#include "listing/listing.h"
#include "output/file_out.h"
#include "snapshot/load.h"
#include "snapshot/spectrum.h"

namespace zarnel {

namespace {

constexpr int kStdout = 1;

std::string Why(int error) {
  return std::strerror(error);
}

bool ToStandardOutput(const std::string& outputfilename) {
  return outputfilename.empty() || outputfilename == "-";
}

// The exit status of a failed load, with its message; nothing when the image is loaded.
std::optional<int> LoadFailure(Out& con, const std::string& name, const LoadResult& loaded) {
  switch (loaded.status) {
    case LoadStatus::kLoaded:
      return std::nullopt;
    case LoadStatus::kCannotOpen:
      return Error(con, kFileNotFound);
    case LoadStatus::kUnknownFormat:
      return Error(con, kNotASnapshot);
    case LoadStatus::kBadZ80Version: {
      // The numbered error stays as it is; standard error adds what the file is and how to
      // convert it.
      const int status = Error(con, kBadZ80Version);
      if (!IsUnreadZ80Version(loaded.z80)) return status;
      return Fail(status, QuoteAlways(name) + ": " + UnreadZ80Version(name, loaded.z80));
    }
    case LoadStatus::kNot48K:
      return Error(con, kNot48KSnapshot);
    case LoadStatus::kTruncated:
      con.Flush();
      return Fail(kExitDataErr, QuoteAlways(name) + ": the .Z80 file ends too early");
  }
  return Error(con, kFileNotFound);
}

// Writes out what standard output holds: status 0, or 74 when it cannot be written.
int FinishConsole(Out& con) {
  if (con.Flush()) return kExitOk;
  return Fail(kExitIoErr, "cannot write to standard output: " + Why(con.Error()));
}

// Writes the listing to fout; returns the exit status. The listing file, if any, is closed.
int List(const Spectrum& image, const Options& options, Out& con, Out& fout, int fd) {
  const bool to_file = fd != kStdout;
  const std::string name = to_file ? QuoteAlways(options.Outputfilename) : "standard output";
  const Database database(image);
  WriteListing(database, options.Inputfilename, options.Abrevon, fout, con);
  int error = fout.Flush() ? 0 : fout.Error();
  if (to_file && ::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    con.Flush();
    return Fail(kExitIoErr, "cannot write the listing to " + name + ": " + Why(error));
  }
  con.Line("Ok. Finished.");
  return FinishConsole(con);
}

}  // namespace

int Run(std::span<const std::string> arguments) {
  FileOut con(kStdout);
  con.Text("ZARNEL ").Line(kVersion);
  const Options options = Checkparameters(arguments);
  if (options.Inputfilename.empty()) {
    Sintax(con);
    return FinishConsole(con);
  }

  Spectrum image;
  const LoadResult loaded = LoadSnapshot(options.Inputfilename, Z80Naming::kContains, image);
  if (const auto failed = LoadFailure(con, options.Inputfilename, loaded)) return *failed;
  if (!HasSignature(image)) return Error(con, kNotAPawGame);

  if (ToStandardOutput(options.Outputfilename)) return List(image, options, con, con, kStdout);
  con.Flush();
  if (IsLoadedFile(options.Outputfilename, loaded)) {
    return Fail(kExitCantCreat, "the listing " + QuoteAlways(options.Outputfilename) +
                                    " is the snapshot itself; it is left untouched");
  }
  const int fd =
      ::open(options.Outputfilename.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    return Fail(kExitCantCreat, "cannot create the listing " + QuoteAlways(options.Outputfilename) +
                                    ": " + Why(errno));
  }
  FileOut fout(fd);
  return List(image, options, con, fout, fd);
}

}  // namespace zarnel
