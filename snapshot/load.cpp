#include "snapshot/load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <span>

#include "snapshot/loadraw.h"

namespace zarnel {

namespace {

bool NamedZ80(const std::string& path, Z80Naming naming) {
  if (naming == Z80Naming::kContains) return path.find(".Z80") != std::string::npos;
  if (path.size() < 4) return false;
  const std::string end = path.substr(path.size() - 4);
  return end[0] == '.' && std::tolower(static_cast<unsigned char>(end[1])) == 'z' &&
         end[2] == '8' && end[3] == '0';
}

// Reads what Loadraw takes from a raw snapshot of the given size straight into the image, as
// Loadraw would copy it from the whole file: the RAM from 0x5C00 up. The errno of a failed
// read, EIO for one that came up short, or 0.
int ReadRaw(int fd, std::int64_t size, int header_length, Spectrum& image) {
  const std::int64_t from = header_length + (kRawFirstLoaded - kImageFirst);
  if (size <= from) return 0;
  const std::span<std::uint8_t> loaded =
      std::span(image.Ram())
          .subspan(static_cast<std::size_t>(kRawFirstLoaded - kImageFirst),
                   static_cast<std::size_t>(
                       std::min<std::int64_t>(kImageLast + 1 - kRawFirstLoaded, size - from)));
  std::size_t done = 0;
  while (done < loaded.size()) {
    const ssize_t got = ::pread(fd, loaded.data() + done, loaded.size() - done,
                                static_cast<off_t>(from + static_cast<std::int64_t>(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return EIO;
    done += static_cast<std::size_t>(got);
  }
  return 0;
}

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
  result.device = status.st_dev;
  result.inode = status.st_ino;
  result.size = status.st_size;
  if (result.size == kSnaSize || result.size == kSpSize) {
    const bool sna = result.size == kSnaSize;
    result.format = sna ? SnapshotFormat::kSna : SnapshotFormat::kSp;
    result.error = ReadRaw(fd, result.size, sna ? kSnaHeaderLength : kSpHeaderLength, image);
    if (result.error != 0) return;
    result.status = LoadStatus::kLoaded;
  } else if (NamedZ80(path, naming)) {
    result.format = SnapshotFormat::kZ80;
    const Z80Result loaded = Loadz80(path, image, &result.z80);
    result.status = Z80Status(loaded);
    if (loaded == kZ80Unreadable) result.error = errno != 0 ? errno : EIO;
  } else {
    result.status = LoadStatus::kUnknownFormat;
  }
}

}  // namespace

LoadResult LoadSnapshot(const std::string& path, Z80Naming naming, Spectrum& image) {
  LoadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  LoadOpenFile(fd, path, naming, image, result);
  ::close(fd);
  return result;
}

bool IsLoadedFile(const std::string& path, const LoadResult& loaded) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && status.st_dev == loaded.device &&
         status.st_ino == loaded.inode;
}

}  // namespace zarnel
