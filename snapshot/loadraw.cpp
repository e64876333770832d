#include "snapshot/loadraw.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zarnel {

namespace {

constexpr std::size_t kBytesLoaded = kImageLast + 1 - kRawFirstLoaded;  // 41984

// Where the loaded bytes of a raw snapshot lie in its file, and where they go in the image:
// the RAM from 0x5C00 up, as far as the file holds it.
struct LoadedPart {
  std::size_t from;               // offset in the file
  std::span<std::uint8_t> bytes;  // in the image
};

LoadedPart PartOf(std::int64_t file_size, int header_length, Spectrum& image) {
  const std::size_t from =
      static_cast<std::size_t>(header_length) + (kRawFirstLoaded - kImageFirst);
  const std::size_t size = file_size > 0 ? static_cast<std::size_t>(file_size) : 0;
  const std::size_t count = size <= from ? 0 : std::min(kBytesLoaded, size - from);
  return {from, std::span(image.Ram()).subspan(kRawFirstLoaded - kImageFirst, count)};
}

}  // namespace

void Loadraw(std::span<const std::uint8_t> file, int header_length, Spectrum& image) {
  const LoadedPart part = PartOf(static_cast<std::int64_t>(file.size()), header_length, image);
  std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(part.from), part.bytes.size(),
              part.bytes.begin());
}

int Loadraw(int fd, std::int64_t file_size, int header_length, Spectrum& image) {
  const LoadedPart part = PartOf(file_size, header_length, image);
  std::size_t done = 0;
  while (done < part.bytes.size()) {
    const ssize_t got = ::pread(fd, part.bytes.data() + done, part.bytes.size() - done,
                                static_cast<off_t>(part.from + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return EIO;
    done += static_cast<std::size_t>(got);
  }
  return 0;
}

}  // namespace zarnel
