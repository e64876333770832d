#include "driver/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "driver/error.h"
#include "driver/options.h"
#include "listing/header.h"
#include "listing/listing.h"
#include "listing/out.h"
#include "snapshot/loadraw.h"
#include "snapshot/spectrum.h"
#include "snapshot/z80load/z80load.h"

namespace zarnel {

namespace {

constexpr int kStdout = 1;

struct Input {
  dev_t device = 0;
  ino_t inode = 0;
};

std::string Quoted(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted.append(1, '\'').append(name).append(1, '\'');
  return quoted;
}

std::string Why(int error) {
  return std::strerror(error);
}

bool ToStandardOutput(const std::string& outputfilename) {
  return outputfilename.empty() || outputfilename == "-";
}

// Reads the whole of a file of the given size; false if a read fails or comes up short.
bool ReadAll(int fd, std::int64_t size, std::vector<std::uint8_t>& bytes) {
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Opens, measures and loads the snapshot. Returns the exit status of a failed load, or nothing
// when the image is loaded.
std::optional<int> LoadSnapshot(Out& con, const std::string& name, Spectrum& image, Input& input) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error(con, kFileNotFound);
  struct stat status;
  // A directory opens, but it is no file of bytes that could be read.
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    return Error(con, kFileNotFound);
  }
  input = {status.st_dev, status.st_ino};
  const std::int64_t fsize = status.st_size;
  std::optional<int> failed;
  if (fsize == kSnaSize || fsize == kSpSize) {
    std::vector<std::uint8_t> bytes;
    if (ReadAll(fd, fsize, bytes)) {
      Loadraw(bytes, fsize == kSnaSize ? kSnaHeaderLength : kSpHeaderLength, image);
    } else {
      failed = Error(con, kFileNotFound);
    }
  } else if (name.find(".Z80") != std::string::npos) {
    switch (Loadz80(name, image)) {
      case kZ80Loaded:
        break;
      case kZ80BadVersion:
        failed = Error(con, kBadZ80Version);
        break;
      case kZ80Not48K:
        failed = Error(con, kNot48KSnapshot);
        break;
      case kZ80Truncated:
        con.Flush();
        failed = Fail(kExitDataErr, Quoted(name) + ": the .Z80 file ends too early");
        break;
      case kZ80Unreadable:
        failed = Error(con, kFileNotFound);
        break;
    }
  } else {
    failed = Error(con, kNotASnapshot);
  }
  ::close(fd);
  return failed;
}

// True when the listing's name is the snapshot itself, which creating it would destroy.
bool IsTheSnapshot(const std::string& outputfilename, const Input& input) {
  struct stat status;
  return ::stat(outputfilename.c_str(), &status) == 0 && status.st_dev == input.device &&
         status.st_ino == input.inode;
}

// Writes out what standard output holds: status 0, or 74 when it cannot be written.
int FinishConsole(Out& con) {
  if (con.Flush()) return kExitOk;
  return Fail(kExitIoErr, "cannot write to standard output: " + Why(con.Error()));
}

// Writes the listing to fout; returns the exit status. The listing file, if any, is closed.
int List(const Spectrum& image, const Options& options, Out& con, Out& fout, int fd) {
  const bool to_file = fd != kStdout;
  const std::string name = to_file ? Quoted(options.Outputfilename) : "standard output";
  WriteListing(image, options.Inputfilename, options.Abrevon, fout, con);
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
  Out con(kStdout);
  con.Line("ZARNEL 0.2 Beta");
  const Options options = Checkparameters(arguments);
  if (options.Inputfilename.empty()) {
    Sintax(con);
    return FinishConsole(con);
  }

  Spectrum image;
  Input input;
  if (const auto failed = LoadSnapshot(con, options.Inputfilename, image, input)) return *failed;
  if (image.Peek(kSignatureAddress) != kSignature) return Error(con, kNotAPawGame);

  if (ToStandardOutput(options.Outputfilename)) return List(image, options, con, con, kStdout);
  con.Flush();
  if (IsTheSnapshot(options.Outputfilename, input)) {
    return Fail(kExitCantCreat, "the listing " + Quoted(options.Outputfilename) +
                                    " is the snapshot itself; it is left untouched");
  }
  const int fd =
      ::open(options.Outputfilename.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    return Fail(kExitCantCreat,
                "cannot create the listing " + Quoted(options.Outputfilename) + ": " + Why(errno));
  }
  Out fout(fd);
  return List(image, options, con, fout, fd);
}

}  // namespace zarnel
