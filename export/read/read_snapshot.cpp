/*
 * Reads a file into a Spectrum image and reports its container, load result and any failure.
 * libspectrum first identifies the bytes: a tape goes to the tape reader, and everything else is
 * tried with zarnel's own loader. Only when that loader refuses may libspectrum read the file as a
 * snapshot, and then only for certain refusals. ReadSnapshot wraps this with opening, size limit
 * and file identity, while ReadSnapshotBytes works on bytes already in memory. Both return a
 * SnapshotRead, whose failure is set when the image is not to be used.
 */
#include "export/read/read_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "database/header.h"
#include "driver/quote.h"
#include "driver/z80_version.h"
#include "export/json/json.h"
#include "export/read/library_snapshot.h"
#include "export/read/spectrum_library.h"
#include "output/exit_status.h"
#include "output/hex.h"
#include "snapshot/loadraw.h"

namespace zarnel::exporter {

namespace {

using read::Identified;

// The container's name, as the file's usual extension gives it.
std::string_view LibraryContainer(libspectrum_id_t type) {
  switch (type) {
    case LIBSPECTRUM_ID_SNAPSHOT_SNA:
      return "sna";
    case LIBSPECTRUM_ID_SNAPSHOT_Z80:
      return "z80";
    case LIBSPECTRUM_ID_SNAPSHOT_SP:
      return "sp";
    case LIBSPECTRUM_ID_SNAPSHOT_SNP:
      return "snp";
    case LIBSPECTRUM_ID_SNAPSHOT_ZXS:
      return "zxs";
    case LIBSPECTRUM_ID_SNAPSHOT_SZX:
      return "szx";
    case LIBSPECTRUM_ID_SNAPSHOT_PLUSD:
      return "plusd";
    case LIBSPECTRUM_ID_TAPE_TAP:
      return "tap";
    case LIBSPECTRUM_ID_TAPE_TZX:
      return "tzx";
    case LIBSPECTRUM_ID_TAPE_WARAJEVO:
      return "warajevo";
    case LIBSPECTRUM_ID_TAPE_CSW:
      return "csw";
    case LIBSPECTRUM_ID_TAPE_Z80EM:
      return "z80em";
    case LIBSPECTRUM_ID_TAPE_WAV:
      return "wav";
    case LIBSPECTRUM_ID_TAPE_SPC:
      return "spc";
    case LIBSPECTRUM_ID_TAPE_STA:
      return "sta";
    case LIBSPECTRUM_ID_TAPE_LTP:
      return "ltp";
    case LIBSPECTRUM_ID_TAPE_PZX:
      return "pzx";
    default:
      return "";
  }
}

// What a file of a class that holds no snapshot and no tape is.
std::string_view ClassName(libspectrum_class_t file_class) {
  // The empty name of the default case matters: NotRead takes it as unknown and describes the
  // sizes instead.
  switch (file_class) {
    case LIBSPECTRUM_CLASS_DISK_PLUS3:
    case LIBSPECTRUM_CLASS_DISK_TRDOS:
    case LIBSPECTRUM_CLASS_DISK_OPUS:
    case LIBSPECTRUM_CLASS_DISK_PLUSD:
    case LIBSPECTRUM_CLASS_DISK_GENERIC:
    case LIBSPECTRUM_CLASS_DISK_DIDAKTIK:
      return "a disk image";
    case LIBSPECTRUM_CLASS_RECORDING:
      return "an input recording";
    case LIBSPECTRUM_CLASS_CARTRIDGE_TIMEX:
    case LIBSPECTRUM_CLASS_CARTRIDGE_IF2:
      return "a cartridge image";
    case LIBSPECTRUM_CLASS_MICRODRIVE:
      return "a microdrive cartridge";
    case LIBSPECTRUM_CLASS_HARDDISK:
      return "a hard disk image";
    case LIBSPECTRUM_CLASS_SCREENSHOT:
      return "a screenshot";
    case LIBSPECTRUM_CLASS_AUXILIARY:
      return "a file of POKEs";
    case LIBSPECTRUM_CLASS_COMPRESSED:
      return "a compressed file of no format read";
    default:
      return "";
  }
}

Failure DataError(const std::string& path, const std::string& what) {
  return {kExitDataErr, QuoteIfNeeded(path) + ": " + what};
}

// A file zarnel's loaders do not read, and libspectrum does not read as a snapshot or a tape.
std::string NotRead(const SnapshotRead& read, const Identified& identified) {
  const std::string_view what = ClassName(identified.file_class);
  if (!what.empty()) return std::string(what) + ", not a snapshot or a tape";
  return "not a snapshot or a tape of a format read: libspectrum cannot tell its format, and at " +
         std::to_string(read.loaded.size) + " bytes it is no .SNA (" + std::to_string(kSnaSize) +
         ") or .SP (" + std::to_string(kSpSize) + ")";
}

// The container is set before the tape is read, so a failed tape still names its format. A tape
// that reads without error must also leave the database signature in memory, since its blocks may
// hold some other program.
void ReadTape(std::span<const std::uint8_t> file, const std::string& path,
              const Identified& identified, Spectrum& image, SnapshotRead& read) {
  read.container = LibraryContainer(identified.type);
  if (const std::optional<std::string> why =
          read::ReadTape(path, file, identified.type, image, read.blocks)) {
    read.failure = DataError(path, *why);
  } else if (!HasSignature(image)) {
    read.failure = DataError(path, "no block of the tape lays a PAW database: byte " +
                                       AddressHex(kSignatureAddress) + " is " +
                                       std::to_string(image.Peek(kSignatureAddress)) + ", not " +
                                       std::to_string(kSignature));
  }
}

// A .Z80 that zarnel's loader refuses for its version or its machine goes to libspectrum; one it
// refuses for its bytes does not, so that both programs refuse it alike.
bool LibraryMayRead(const LoadResult& own) {
  // A bad .Z80 version passes only if IsUnreadZ80Version agrees; any other status, such as a
  // failed read, stays with zarnel's loader.
  return own.status == LoadStatus::kUnknownFormat || own.status == LoadStatus::kNot48K ||
         (own.status == LoadStatus::kBadZ80Version && IsUnreadZ80Version(own.z80));
}

// Called after zarnel's loader has refused the file, with that refusal in read.loaded. It ends
// either with a failure set or with the image filled by libspectrum and put through the same
// CheckSnapshot as a file zarnel loads itself.
void ReadOther(std::span<const std::uint8_t> file, const std::string& path,
               const Identified& identified, Spectrum& image, SnapshotRead& read) {
  const LoadResult own = read.loaded;
  if (identified.file_class != LIBSPECTRUM_CLASS_SNAPSHOT || !LibraryMayRead(own)) {
    // An unknown format gets a message built from what libspectrum identified; every other refusal
    // keeps the wording of CheckSnapshot.
    if (own.status == LoadStatus::kUnknownFormat) {
      read.failure = DataError(path, NotRead(read, identified));
    } else {
      read.failure = CheckSnapshot(path, own, image);
    }
    return;
  }
  // Starts from a fresh image, so nothing the refused load may have written is left in it.
  image = Spectrum();
  std::string seen;
  if (const std::optional<std::string> why =
          read::ReadLibrarySnapshot(path, file, identified.type, image, seen)) {
    // zarnel's own loader says best what is wrong with a .Z80 file.
    read.failure = own.status == LoadStatus::kUnknownFormat ? DataError(path, *why)
                                                            : CheckSnapshot(path, own, image);
    return;
  }
  read.container = LibraryContainer(identified.type);
  // The status must be changed before CheckSnapshot is called, or the earlier refusal would be
  // reported for an image that has now been loaded. The size from the first load stays.
  read.loaded.status = LoadStatus::kLoaded;
  read.failure = CheckSnapshot(path, read.loaded, image);
  if (read.failure) read.failure->message += " (" + seen + ", as its processor sees them)";
}

// The bytes of the open file, up to one past kLongestSnapshotFile; the errno of a failed read.
int ReadWhole(int fd, std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // A read interrupted by a signal has taken no bytes and is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    file.insert(file.end(), buffer.begin(), buffer.begin() + got);
    // Tested after a whole chunk has been appended, so the file may end up to 65536 bytes over the
    // limit. Callers therefore compare with greater than, and must not take the size here as the
    // file's full length.
    if (static_cast<std::int64_t>(file.size()) > kLongestSnapshotFile) return 0;
  }
}

}  // namespace

Failure TooLong(const std::string& path, std::int64_t size) {
  return DataError(path, std::to_string(size) + " bytes, longer than any snapshot or tape read (" +
                             std::to_string(kLongestSnapshotFile) + " bytes)");
}

SnapshotRead ReadSnapshotBytes(std::span<const std::uint8_t> file, const std::string& path,
                               Spectrum& image) {
  SnapshotRead read;
  read.loaded.size = static_cast<std::int64_t>(file.size());
  // An empty file is not passed to libspectrum; it keeps the default Identified and goes on to
  // zarnel's loader.
  const Identified identified = file.empty() ? Identified{} : read::Identify(path, file);
  if (identified.file_class == LIBSPECTRUM_CLASS_TAPE) {
    // The status says loaded even if the tape then fails, so for a tape the outcome is told by
    // failure.
    read.loaded.status = LoadStatus::kLoaded;
    ReadTape(file, path, identified, image, read);
    return read;
  }
  // A file libspectrum tells for a .Z80 is one, whatever its name.
  const Z80Naming naming = identified.type == LIBSPECTRUM_ID_SNAPSHOT_Z80
                               ? Z80Naming::kAnyName
                               : Z80Naming::kEndsInAnyCase;
  // This replaces the whole load result, including the size set above, which only the tape path
  // still needs.
  read.loaded = LoadSnapshotBytes(file, path, naming, image);
  if (read.loaded.status == LoadStatus::kLoaded) {
    read.container = ContainerName(read.loaded.format);
    read.failure = CheckSnapshot(path, read.loaded, image);
    return read;
  }
  ReadOther(file, path, identified, image, read);
  return read;
}

// Each step runs only while error is 0, so the first errno is the one kept and reported. The
// descriptor is closed on every path where it was opened, before the error is looked at.
SnapshotRead ReadSnapshot(const std::string& path, Spectrum& image) {
  SnapshotRead read;
  std::vector<std::uint8_t> file;
  struct stat status {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (error == 0 && ::fstat(fd, &status) != 0) error = errno;
  if (error == 0 && S_ISDIR(status.st_mode)) error = EISDIR;  // it opens, but holds no bytes
  if (error == 0) error = ReadWhole(fd, file);
  if (fd >= 0) ::close(fd);
  if (error != 0) {
    read.loaded.error = error;
    read.failure = CheckSnapshot(path, read.loaded, image);
    return read;
  }
  // A file of exactly kLongestSnapshotFile bytes is still accepted.
  if (static_cast<std::int64_t>(file.size()) > kLongestSnapshotFile) {
    read.loaded.status = LoadStatus::kUnknownFormat;
    // Reading stopped early, so the length comes from fstat. A pipe or a growing file may report
    // less than was read, even 0; the maximum then gives the limit plus one, which keeps the
    // message true.
    read.loaded.size = std::max<std::int64_t>(status.st_size, kLongestSnapshotFile + 1);
    read.failure = TooLong(path, read.loaded.size);
    return read;
  }
  read = ReadSnapshotBytes(file, path, image);
  // The device and inode are filled in last because the assignment above overwrites read entirely.
  // Results returned earlier, on an error or an overlong file, do not carry them.
  read.loaded.file = {status.st_dev, status.st_ino};
  return read;
}

}  // namespace zarnel::exporter
