/*
 * Turns a named file, or bytes already in memory, into a filled image and a LoadResult. Both ways
 * settle the format before any loader runs, so an unknown format leaves the image untouched. The
 * result starts out as kCannotOpen, which is why a failing step on the file path sets only the
 * error and returns.
 */
#include "snapshot/load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "snapshot/loadraw.h"

namespace zarnel {

bool NamedZ80(const std::string& path, Z80Naming naming) {
  if (naming == Z80Naming::kAnyName) return true;
  if (naming == Z80Naming::kContains) return path.find(".Z80") != std::string::npos;
  // Without this, size() - 4 would wrap around for a shorter name and substr would throw.
  if (path.size() < 4) return false;
  const std::string end = path.substr(path.size() - 4);
  return end[0] == '.' && std::tolower(static_cast<unsigned char>(end[1])) == 'z' &&
         end[2] == '8' && end[3] == '0';
}

namespace {

LoadStatus Z80Status(Z80Result result) {
  switch (result) {
    case kZ80Loaded:
      return LoadStatus::kLoaded;
    case kZ80BadVersion:
      return LoadStatus::kBadZ80Version;
    case kZ80Not48K:
      return LoadStatus::kNot48K;
    case kZ80Truncated:
      return LoadStatus::kTruncated;
    case kZ80Unreadable:
      break;
  }
  return LoadStatus::kCannotOpen;
}

// Tells the formats apart by the size and the name: sets the result's format, or its status to
// kUnknownFormat and returns false.
bool TellFormat(const std::string& path, Z80Naming naming, LoadResult& result) {
  if (result.size == kSnaSize) {
    result.format = SnapshotFormat::kSna;
  } else if (result.size == kSpSize) {
    result.format = SnapshotFormat::kSp;
  } else if (NamedZ80(path, naming)) {
    result.format = SnapshotFormat::kZ80;
  } else {
    result.status = LoadStatus::kUnknownFormat;
    return false;
  }
  return true;
}

int RawHeaderLength(SnapshotFormat format) {
  return format == SnapshotFormat::kSna ? kSnaHeaderLength : kSpHeaderLength;
}

void LoadOpenFile(int fd, const std::string& path, Z80Naming naming, Spectrum& image,
                  LoadResult& result) {
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    result.error = errno;
    return;
  }
  // A directory opens, but it is no file of bytes that could be read.
  if (S_ISDIR(status.st_mode)) {
    result.error = EISDIR;
    return;
  }
  result.file = {status.st_dev, status.st_ino};
  result.size = status.st_size;
  if (!TellFormat(path, naming, result)) return;
  if (result.format == SnapshotFormat::kZ80) {
    // fstat has not moved the file position, so the loader reads from byte 0.
    const Z80Result loaded = Loadz80(fd, image, &result.z80);
    result.status = Z80Status(loaded);
    // EIO stands in for a missing errno, so that an unreadable file never carries error 0.
    if (loaded == kZ80Unreadable) result.error = result.z80.error != 0 ? result.z80.error : EIO;
    return;
  }
  // For a .SNA the read starts at 27 + 7168 = 7195, leaving 49179 - 7195 = 41984 bytes.
  result.error = Loadraw(fd, result.size, RawHeaderLength(result.format), image);
  if (result.error == 0) result.status = LoadStatus::kLoaded;
}

}  // namespace

LoadResult LoadSnapshot(const std::string& path, Z80Naming naming, Spectrum& image) {
  LoadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Taken at once, before another call can overwrite errno.
    result.error = errno;
    return result;
  }
  LoadOpenFile(fd, path, naming, image, result);
  ::close(fd);
  return result;
}

LoadResult LoadSnapshotBytes(std::span<const std::uint8_t> file, const std::string& path,
                             Z80Naming naming, Spectrum& image) {
  LoadResult result;
  result.size = static_cast<std::int64_t>(file.size());
  if (!TellFormat(path, naming, result)) return result;
  if (result.format == SnapshotFormat::kZ80) {
    result.status = Z80Status(Loadz80(file, image, &result.z80));
    return result;
  }
  // The size matched exactly, so no byte is lacking and there is no failure to report.
  Loadraw(file, RawHeaderLength(result.format), image);
  result.status = LoadStatus::kLoaded;
  return result;
}

}  // namespace zarnel
